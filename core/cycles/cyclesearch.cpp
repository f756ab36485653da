#include "cycles/cyclesearch.h"

#include <optional>
#include <utility>

#include "arith/limits.h"
#include "cycles/iterate.h"
#include "cycles/iteratestore.h"

namespace velorin {

SearchResult searchCycle(const std::string& p, const DigitPowerMap& map, CycleLimits limits, const GoOn& goOn)
{
    SearchResult result;
    IterateStore store(map, IterateStore::kCheckpointEvery, &hashCounts, limits.steps);
    Iterate values[3]{Iterate(map), Iterate(map), Iterate(map)};
    Iterate* older = &values[0];   // the value of step n - 2
    Iterate* current = &values[1]; // of step n - 1
    Iterate* next = &values[2];    // of step n
    std::int64_t question = limits.questionEvery > 0 ? limits.questionEvery : -1; // the next step asked
    const auto asks = [&](std::int32_t n) {
        if (n != question)
            return false;
        question += limits.questionEvery;
        return true;
    };
    const auto end = [&](SearchEnd how) {
        result.end = how;
        result.storeBytes = store.bytes();
        return result;
    };
    const auto found = [&](std::int32_t step, std::int32_t firstStep, const Iterate& entry) {
        result.step = step;
        result.firstStep = firstStep;
        result.order = step - firstStep;
        result.entry = entry.text();
        return end(SearchEnd::CycleFound);
    };
    // The store is offered each value a step late, when the slot of its hash, fetched as the
    // value was made, has arrived; what the store answers then decides the search as if it had
    // been asked at once. A repeat of the counts of value `step` is a repeat of the values at that
    // step when the values are equal, and otherwise at the step after.
    struct Offer {
        const Iterate* value = nullptr;
        std::uint64_t hash = 0;
        std::int32_t step = 0;
        IterateStore::Repeat repeat;
    };
    std::optional<Offer> pending;
    const auto settle = [&]() {
        Offer offer;
        if (pending) {
            offer = *pending;
            pending.reset();
            offer.repeat = store.add(offer.hash, offer.value->counts(), *offer.value);
        }
        return offer;
    };
    // The value after offer's is the current one.
    const auto foundAt = [&](const Offer& offer) {
        return offer.repeat.sameValue ? found(offer.step, offer.repeat.step, *offer.value)
                                      : found(offer.step + 1, offer.repeat.step + 1, *current);
    };

    if (limits.steps < 1)
        return end(SearchEnd::LimitReached);
    // p may hold anything, and only p: the iterates are numbers by construction.
    result.step = 1;
    if (asks(1) && !goOn(1, p))
        return end(SearchEnd::StoppedByUser);
    result.refusal = checkArgument(p);
    if (result.refusal)
        return end(SearchEnd::Refused);
    current->becomeImage(map, map.countsOf(p));

    for (std::int32_t n = 2; n <= limits.steps; ++n) {
        result.step = n;
        // The counts of value n - 1 are what T_k needs and what the store compares. Its image is
        // computed while the store's slot loads; nobody sees it before its step comes.
        const detail::DigitCounts& counts = current->counts();
        const std::uint64_t hash = store.prepare(counts);
        const std::int64_t digits = current->length();
        if (digits <= kMaxDigits)
            next->becomeImage(map, counts);
        // Value n - 2 repeats at n - 2, or at n - 1, whose question has been asked.
        if (const Offer offer = settle(); offer.repeat.step != 0)
            return foundAt(offer);
        pending = Offer{current, hash, n - 1, {}};
        // The question of step n comes after every value before it has been offered. A value of
        // more digits than T_k takes repeats none of the earlier ones, which T_k took.
        if (asks(n)) {
            const Offer offer = settle();
            if (offer.repeat.sameValue)
                return found(offer.step, offer.repeat.step, *current);
            if (!goOn(n, current->text()))
                return end(SearchEnd::StoppedByUser);
            if (offer.repeat.step != 0)
                return found(n, offer.repeat.step + 1, *next);
        }
        if (digits > kMaxDigits) {
            result.refusal = {Refusal::Kind::TooManyDigits, std::string()};
            result.refusal.position = digits;
            return end(SearchEnd::Refused);
        }
        Iterate* const spare = older;
        older = current;
        current = next;
        next = spare;
    }
    // The values of the last two steps are offered still; a repeat after the last step would
    // come too late.
    if (const Offer offer = settle(); offer.repeat.step != 0)
        return foundAt(offer);
    pending = Offer{current, store.prepare(current->counts()), limits.steps, {}};
    if (const Offer offer = settle(); offer.repeat.sameValue)
        return found(limits.steps, offer.repeat.step, *current);
    return end(SearchEnd::LimitReached);
}

} // namespace velorin
