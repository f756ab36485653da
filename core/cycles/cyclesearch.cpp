#include "cycles/cyclesearch.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "arith/limits.h"
#include "cycles/iterate.h"
#include "cycles/iteratestore.h"

namespace velorin {

SearchResult searchCycle(const std::string& p, const DigitPowerMap& map, CycleLimits limits, const GoOn& goOn)
{
    SearchResult result;
    IterateStore store(map, IterateStore::kCheckpointEvery, &hashLowLimbs, limits.steps);
    // The store is offered each value kLate steps late, when the slot of its hash, fetched as the
    // value was made, has come from main memory: a search of a million steps probes an index of
    // 16 MB at random, and one step is shorter than the way to memory and back. What the store
    // answers then decides the search as if it had been asked at once; the values made since
    // are dropped.
    constexpr std::int32_t kLate = 6;
    // Value n lies at n % kValues: the kLate values that wait for the store, the one being made
    // and the one before it; a power of two, so that the place of a value is a mask of its step.
    constexpr std::int32_t kValues = kLate + 2;
    static_assert((kValues & (kValues - 1)) == 0);
    std::vector<Iterate> values(kValues, Iterate(map));
    auto recent = std::make_shared<RecentCounts>(static_cast<std::size_t>(limits.steps > 0 ? limits.steps : 0) + 1);
    std::uint64_t hashes[kValues]{};
    const auto slotOf = [](std::int32_t step) { return static_cast<std::size_t>(step) % kValues; };
    const auto valueOf = [&](std::int32_t step) -> Iterate& { return values[slotOf(step)]; };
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
        result.recentCounts = std::move(recent);
        return end(SearchEnd::CycleFound);
    };
    // The values from `offered` up to the last one made are waiting; their hashes are at hand.
    std::int32_t offered = 1;
    const auto offer = [&]() {
        const std::int32_t step = offered++;
        const Iterate& value = valueOf(step);
        return store.add(hashes[slotOf(step)], value);
    };
    const auto foundAt = [&](std::int32_t step, IterateStore::Repeat repeat) {
        return found(step, repeat.step, valueOf(step));
    };
    // Offers every value that waits up to value `last`; the search's end at the first that
    // repeats.
    const auto offerUpTo = [&](std::int32_t last) -> std::optional<SearchResult> {
        while (offered <= last) {
            const std::int32_t step = offered;
            if (const IterateStore::Repeat repeat = offer(); repeat.step != 0)
                return foundAt(step, repeat);
        }
        return std::nullopt;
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
    valueOf(1).becomeImage(map, map.countsOf(p));

    for (std::int32_t n = 2; n <= limits.steps; ++n) {
        result.step = n;
        // The counts of value n - 1 are what T_k needs. Its image is computed while the store's
        // slot loads; nobody sees it before its step comes. The step comes first: what follows
        // waits for nothing, and the next step can start as soon as this one's counts are known.
        const Iterate& current = valueOf(n - 1);
        const detail::DigitCounts& counts = current.counts();
        const std::int64_t digits = current.length();
        if (digits <= kMaxDigits)
            valueOf(n).becomeImage(map, counts);
        hashes[slotOf(n - 1)] = store.prepare(current);
        recent->keep(n - 1, counts);
        // The oldest value that waits, whose question has been asked.
        if (n - 1 - offered >= kLate) {
            const std::int32_t step = offered;
            if (const IterateStore::Repeat repeat = offer(); repeat.step != 0)
                return foundAt(step, repeat);
        }
        // The question of step n comes after every value before it has been offered. A value of
        // more digits than T_k takes repeats none of the earlier ones, which T_k took.
        if (asks(n)) {
            if (std::optional<SearchResult> ended = offerUpTo(n - 2))
                return std::move(*ended);
            if (const IterateStore::Repeat repeat = offer(); repeat.step != 0)
                return found(n - 1, repeat.step, current);
            if (!goOn(n, current.text()))
                return end(SearchEnd::StoppedByUser);
        }
        if (digits > kMaxDigits) {
            if (std::optional<SearchResult> ended = offerUpTo(n - 2))
                return std::move(*ended);
            result.refusal = {Refusal::Kind::TooManyDigits, std::string()};
            result.refusal.position = digits;
            return end(SearchEnd::Refused);
        }
    }
    // The values still waiting are offered, the last one too.
    if (std::optional<SearchResult> ended = offerUpTo(limits.steps - 1))
        return std::move(*ended);
    if (offered == limits.steps) {
        hashes[slotOf(limits.steps)] = store.prepare(valueOf(limits.steps));
        if (const IterateStore::Repeat repeat = offer(); repeat.step != 0)
            return found(limits.steps, repeat.step, valueOf(limits.steps));
    }
    return end(SearchEnd::LimitReached);
}

} // namespace velorin
