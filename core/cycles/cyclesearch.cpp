#include "cycles/cyclesearch.h"

#include <utility>

#include "arith/limits.h"
#include "cycles/iterate.h"
#include "cycles/iteratestore.h"

namespace velorin {

SearchResult searchCycle(const std::string& p, const DigitPowerMap& map, CycleLimits limits, const GoOn& goOn)
{
    SearchResult result;
    IterateStore store(map, IterateStore::kCheckpointEvery, &hashCounts, limits.steps);
    Iterate values[2]{Iterate(map), Iterate(map)};
    Iterate* current = &values[0]; // the value of step n - 1
    Iterate* next = &values[1];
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
        const IterateStore::Repeat repeat = store.add(hash, counts, *current);
        if (repeat.step != 0 && repeat.sameValue)
            return found(n - 1, repeat.step, *current);
        if (asks(n) && !goOn(n, current->text()))
            return end(SearchEnd::StoppedByUser);
        // Equal counts, other values: the values repeat one step later, at this step. Value n - 1
        // has as many digits as the earlier one, which T_k took.
        if (repeat.step != 0)
            return found(n, repeat.step + 1, *next);
        if (digits > kMaxDigits) {
            result.refusal = {Refusal::Kind::TooManyDigits, std::string()};
            result.refusal.position = digits;
            return end(SearchEnd::Refused);
        }
        std::swap(current, next);
    }
    // The value of the last step may still repeat an earlier one; its image would come too late.
    const detail::DigitCounts& counts = current->counts();
    const IterateStore::Repeat repeat = store.add(store.prepare(counts), counts, *current);
    if (repeat.step != 0 && repeat.sameValue)
        return found(limits.steps, repeat.step, *current);
    return end(SearchEnd::LimitReached);
}

} // namespace velorin
