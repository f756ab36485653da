/*
 * Checks how Maxi and Mini rank numbers held as decimal text, with tables of named cases that each
 * run as a separate test. Together the tables fix an order by sign, then by length, then by
 * digits, and leading zeros count towards the length.
 */
#include <gtest/gtest.h>

#include "arith/decimal.h"
#include "models/decimalcases.h"

using namespace velorin;
using namespace velorin::test;

namespace {

class MaxiTest : public testing::TestWithParam<BinaryCase> {};
TEST_P(MaxiTest, PicksTheLarger)
{
    const auto& c = GetParam();
    const std::string a = c.a, b = c.b;
    EXPECT_EQ(Maxi(a, b), c.expected);
    // Comparing the named copies with the case again after the call shows that Maxi left its
    // arguments unchanged.
    EXPECT_EQ(a, c.a);
    EXPECT_EQ(b, c.b);
}
INSTANTIATE_TEST_SUITE_P(Cases, MaxiTest, testing::Values(
    BinaryCase{"LengthDecidesFirst", "100", "99", "100"},
    BinaryCase{"SameLengthFirstDifferingDigit", "153", "370", "370"},
    BinaryCase{"EqualTextsGiveFirst", "407", "407", "407"},
    BinaryCase{"TwoNegatives", "-3", "-12", "-3"},
    BinaryCase{"NegativeAndPositive", "-5", "2", "2"},
    BinaryCase{"PositiveAndNegative", "2", "-5", "2"},
    BinaryCase{"EmptyRanksBelowZero", "", "0", "0"},
    BinaryCase{"LeadingZerosRankByLength", "0017", "370", "0017"},
    BinaryCase{"TenToTheNAgainstNines", powerOfTen(40), nines(40), powerOfTen(40)},
    BinaryCase{"ManySigns", "--3", "--12", "--12"}),
    [](const auto& info) { return std::string(info.param.name); });

// "145" against "4" separates this order from plain text order, which would put "145" first
// because '1' sorts before '4'; Mini has to answer "4".
class MiniTest : public testing::TestWithParam<BinaryCase> {};
TEST_P(MiniTest, PicksTheSmaller)
{
    const auto& c = GetParam();
    EXPECT_EQ(Mini(c.a, c.b), c.expected);
}
INSTANTIATE_TEST_SUITE_P(Cases, MiniTest, testing::Values(
    BinaryCase{"LengthDecidesFirst", "100", "99", "99"},
    BinaryCase{"SameLength", "153", "370", "153"},
    BinaryCase{"EqualTextsGiveFirst", "0370", "0370", "0370"},
    BinaryCase{"TwoNegatives", "-3", "-12", "-12"},
    BinaryCase{"NegativeAndPositive", "-5", "2", "-5"},
    BinaryCase{"LeadingZerosRankByLength", "0017", "370", "370"},
    BinaryCase{"NumericNotTextOrder", "145", "4", "4"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
