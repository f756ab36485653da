// The invariant search against plain models and the census: the whole list of each order, exact.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "census/census.h"
#include "common/taskpool.h"
#include "invariants/invariantsearch.h"
#include "models/invariantsplain.h"
#include "models/literaldecimal.h"

using namespace velorin;

namespace {

using Numbers = std::vector<std::string>;

// Shorter texts first, then as texts: the order of the values.
Numbers sortedByValue(Numbers numbers)
{
    std::sort(numbers.begin(), numbers.end(), [](const std::string& a, const std::string& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    return numbers;
}

TEST(InvariantSearch, DigitBoundIsTheLargestLengthThatCanReachItself)
{
    for (const int k : {1, 2, 3, 9, 10, 38, 61, 100, 172, 200})
        EXPECT_EQ(invariantDigitBound(k), invariantDigitBoundPlain(k)) << "k = " << k;
}

// Every integer below 10^D, where that is few enough to try them all.
TEST(InvariantSearch, AgreesWithEveryIntegerBelowTenToTheD)
{
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(invariantsOf(k, 1), invariantsByEveryInteger(k)) << "k = " << k;
}

// Every multiset of D places and its image.
TEST(InvariantSearch, AgreesWithTheImagesOfEveryMultiset)
{
    for (int k = 1; k <= 12; ++k)
        EXPECT_EQ(invariantsOf(k, 1), invariantsByImages(k)) << "k = " << k;
}

// The same method without its residue and its fixed-width limbs, in orders whose sums take one to
// three limbs of eighteen digits and whose lengths cross from one limb to the next.
TEST(InvariantSearch, AgreesWithThePlainSearchOfTheSameMethod)
{
    for (const int k : {7, 13, 16, 17, 35})
        EXPECT_EQ(invariantsOf(k, 2), invariantsPlainSearch(k)) << "k = " << k;
}

// Numbers well past 128 bits: each one is its own image under the literal T_k of decimal strings.
TEST(InvariantSearch, LongInvariantsAreTheirOwnImages)
{
    std::size_t longest = 0;
    for (const int k : {47, 60}) {
        const Numbers numbers = invariantsOf(k, machineThreads());
        ASSERT_FALSE(numbers.empty());
        EXPECT_EQ(numbers.front(), "1");
        for (const std::string& x : numbers) {
            EXPECT_EQ(sommepuisLiteral(x, k), x) << "k = " << k;
            longest = std::max(longest, x.size());
        }
    }
    EXPECT_GT(longest, 39u) << "no invariant past 128 bits";
}

// The census's cycles of one member are the invariants, each found by a method of its own: every
// order from 13 to 40, one test each so that they run side by side (the census's time grows by
// about 40 % an order: 38 takes a few seconds of every core, more under the sanitizers). Orders
// past the census's reach are skipped until it gets there.
std::vector<int> censusOrders()
{
    std::vector<int> orders;
    for (int k = 13; k <= 40; ++k)
        orders.push_back(k);
    return orders;
}

class InvariantsAndCensus : public testing::TestWithParam<int> {};

TEST_P(InvariantsAndCensus, FixedPointsOfTheCensusAreTheInvariants)
{
    const int k = GetParam();
    if (k > kMaxCensusPower)
        GTEST_SKIP() << "the census stops at k = " << kMaxCensusPower;
    Numbers fixedPoints;
    for (const auto& cycle : censusOfCycles(k, machineThreads())) {
        if (cycle.size() == 1)
            fixedPoints.push_back(cycle.front());
    }
    EXPECT_EQ(invariantsOf(k, machineThreads()), fixedPoints);
}

INSTANTIATE_TEST_SUITE_P(Orders13To40, InvariantsAndCensus, testing::ValuesIn(censusOrders()),
                         [](const testing::TestParamInfo<int>& info) { return "k" + std::to_string(info.param); });

TEST(InvariantSearch, RefusesOrdersAndSharesOutsideTheirRange)
{
    const auto none = [](int, Numbers) { return true; };
    EXPECT_THROW(invariantDigitBound(0), std::invalid_argument);
    EXPECT_THROW(invariantDigitBound(kMaxInvariantPower + 1), std::invalid_argument);
    EXPECT_THROW(searchInvariants(0, 3, 1, {}, none), std::invalid_argument);
    EXPECT_THROW(searchInvariants(3, kMaxInvariantPower + 1, 1, {}, none), std::invalid_argument);
    EXPECT_THROW(searchInvariants(5, 4, 1, {}, none), std::invalid_argument);
    EXPECT_THROW(searchInvariants(5, 5, 1, {0, 3}, none), std::invalid_argument);
    EXPECT_THROW(searchInvariants(5, 5, 1, {4, 3}, none), std::invalid_argument);
    // More shares than subtrees: most are empty, and together they are still the whole.
    Numbers all;
    for (std::uint64_t part = 1; part <= 1000; ++part)
        for (std::string& x : invariantsOf(5, 1, {part, 1000}))
            all.push_back(std::move(x));
    EXPECT_EQ(sortedByValue(all), invariantsOf(5, 1));
    EXPECT_TRUE(invariantsOf(5, 1, {999'999'999, 1'000'000'000}).empty());
}

} // namespace
