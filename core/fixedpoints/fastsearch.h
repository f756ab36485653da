#pragma once

#include <functional>
#include <string>
#include <vector>

#include "fixedpoints/searchplan.h"

namespace velorin {

// Receives each fixed point as the search finds it, as decimal text.
using FixedPointSink = std::function<void(const std::string&)>;

// The search of every enumeration from size 2 to plan.lastSize, with the candidate test of
// PfixeK: found(a) is called for each candidate whose image a is a fixed point, in the order of
// the candidates, as often as candidates lead to it. It gives exactly what the string test gives
// (StringCandidateTest), without texts: the digit-power sums of the candidates are built level by
// level during the enumeration, the nine prefix adds prefixLength × 9^k, and T_k(a) is taken
// from the counts of a's digits. Native 64-bit integers hold the sums while they fit, limbs of
// nine decimal digits beyond.
void searchFixedPoints(const SearchPlan& plan, const FixedPointSink& found);

// The same, collected.
std::vector<std::string> fixedPointsOf(const SearchPlan& plan);

namespace detail {

// The two representations, for the benchmarks and the tests that pin each one down.
bool nativeSearchFits(const SearchPlan& plan);
void nativeSearch(const SearchPlan& plan, const FixedPointSink& found);
void limbSearch(const SearchPlan& plan, const FixedPointSink& found);

} // namespace detail

} // namespace velorin
