#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "arith/digitpower.h"
#include "arith/refusal.h"
#include "cycles/recentcounts.h"

namespace velorin {

// The step limit of a search (at most 134,217,727, what its store can number) and the interval
// of its continuation questions.
struct CycleLimits {
    std::int32_t steps = 0;
    std::int32_t questionEvery = 0;
};
inline constexpr CycleLimits kSyracuseLimits{100000, 1000};
inline constexpr CycleLimits kMillionLimits{1000000, 10000};

enum class SearchEnd {
    CycleFound,    // entry n equals entry j: entry, order and steps are set
    LimitReached,  // every step ran without a repeated value
    StoppedByUser, // No at the question of step `step`
    Refused,       // T_k cannot take the value of step `step` - 1 (p itself when step is 1)
};

struct SearchResult {
    SearchEnd end = SearchEnd::LimitReached;
    std::string entry;          // the first iterate on the cycle (entry n)
    std::int32_t order = 0;     // n - j
    std::int32_t step = 0;      // n: the step that repeated, was refused or was not made
    std::int32_t firstStep = 0; // j
    Refusal refusal;
    std::size_t storeBytes = 0; // what the store held at the end
    // The counts of the last values made, by step, when a cycle was found: those of the members
    // but the last, from firstStep on, unless the cycle is longer than they reach.
    std::shared_ptr<const RecentCounts> recentCounts;
};

// Asked before the transform of every step that is a multiple of the interval, with that step
// and the value it would transform (the (step - 1)-th iterate). False stops the search.
using GoOn = std::function<bool(std::int32_t step, const std::string& current)>;

// Iterates T_k from p until a value repeats one of the earlier iterates (p itself takes part in
// no comparison), the limit is reached, the user says No, or a value cannot go through T_k (p
// with characters other than digits, or more than 32767 digits). The result is the one the
// quadratic store would give: the same step, the same first member, the same questions. The
// iterates are kept as numbers: only the values that a question or the result shows are
// printed.
SearchResult searchCycle(const std::string& p, const DigitPowerMap& map, CycleLimits limits, const GoOn& goOn);

} // namespace velorin
