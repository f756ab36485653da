#include "cycles/cyclesearch.h"

#include <utility>

#include "arith/limits.h"
#include "cycles/iteratestore.h"

namespace velorin {

SearchResult searchCycle(const std::string& p, const DigitPowerMap& map, CycleLimits limits, const GoOn& goOn)
{
    SearchResult result;
    IterateStore store(map, p);
    std::string current = p;
    std::string next;
    for (std::int32_t n = 1; n <= limits.steps; ++n) {
        result.step = n;
        if (limits.questionEvery > 0 && n % limits.questionEvery == 0 && !goOn(n, current)) {
            result.end = SearchEnd::StoppedByUser;
            result.storeBytes = store.bytes();
            return result;
        }
        // p may hold anything; the iterates are digits by construction and only grow too long.
        result.refusal = n == 1 ? checkArgument(current) : Refusal{};
        if (!result.refusal && static_cast<std::int64_t>(current.size()) > kMaxDigits) {
            result.refusal = {Refusal::Kind::TooManyDigits, std::string()};
            result.refusal.position = static_cast<std::int64_t>(current.size());
        }
        if (result.refusal) {
            result.end = SearchEnd::Refused;
            result.storeBytes = store.bytes();
            return result;
        }
        map.apply(current, next);
        std::swap(current, next);
        if (const std::int32_t j = store.add(current)) {
            result.end = SearchEnd::CycleFound;
            result.entry = current;
            result.order = n - j;
            result.firstStep = j;
            result.storeBytes = store.bytes();
            return result;
        }
    }
    result.end = SearchEnd::LimitReached;
    result.storeBytes = store.bytes();
    return result;
}

} // namespace velorin
