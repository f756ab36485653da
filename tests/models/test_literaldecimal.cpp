/*
 * Pins down decimal arithmetic on texts: adding, multiplying by a 32-bit integer, splitting a
 * column into digit and carry, and raising to a power. Tables of named cases feed the
 * parameterised suites, while refusals have tests of their own because they expect DecimalError
 * instead of a text. Empty results and kept leading zeros belong to the expected behaviour, so a
 * tidier answer would fail here.
 */
#include <gtest/gtest.h>

#include "arith/decimal.h"
#include "models/literaldecimal.h"
#include "models/decimalcases.h"

using namespace velorin;
using namespace velorin::test;

namespace {

class PlusplusTest : public testing::TestWithParam<BinaryCase> {};
TEST_P(PlusplusTest, Adds)
{
    const auto& c = GetParam();
    EXPECT_EQ(Plusplus(c.a, c.b), c.expected);
}
// A first operand that is empty, "0" or "-0" hands back the second text as it stands, even when
// that is empty. The names become part of the test names, so they must be unique within the table.
INSTANTIATE_TEST_SUITE_P(Cases, PlusplusTest, testing::Values(
    BinaryCase{"CarryRipplesToNewDigit", "999", "1", "1000"},
    BinaryCase{"CarryIntoShorter", "95", "7", "102"},
    BinaryCase{"EmptySecond", "5", "", "5"},
    BinaryCase{"EmptyFirstGivesSecond", "", "7", "7"},
    BinaryCase{"ZeroFirstGivesSecondEvenEmpty", "0", "", ""},
    BinaryCase{"MinusZeroFirstGivesSecond", "-0", "0042", "0042"},
    BinaryCase{"LeadingZerosSurvive", "5", "0042", "0047"},
    BinaryCase{"LongNinesPlusOne", nines(300), "1", powerOfTen(300)},
    BinaryCase{"OnePlusLongNines", "1", nines(300), powerOfTen(300)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Plusplus, RefusesCharactersThatAreNotDigits)
{
    EXPECT_THROW(Plusplus("12", "-3"), DecimalError);
    EXPECT_THROW(Plusplus("1a", "3"), DecimalError);
    EXPECT_THROW(Plusplus("-5", "3"), DecimalError);
}

// Serves both tables below: lk is the multiplier for MulCalcul and the exponent for PuisCalcul.
struct MulCase {
    const char* name;
    std::string ent;
    std::int32_t lk;
    std::string expected;
};
// GoogleTest finds this overload by argument-dependent lookup and shows the name when a case
// fails.
void PrintTo(const MulCase& c, std::ostream* os) { *os << c.name; }

class MulCalculTest : public testing::TestWithParam<MulCase> {};
TEST_P(MulCalculTest, MultipliesAndLeavesTheArgument)
{
    const auto& c = GetParam();
    const std::string ent = c.ent;
    EXPECT_EQ(MulCalcul(ent, c.lk), c.expected);
    EXPECT_EQ(ent, c.ent);
}
// In LongCarry the last column gives 81, digit 1 and carry 8; each further column gives 81 + 8 =
// 89, digit 9 and carry 8 again, and the final 8 leads the result.
INSTANTIATE_TEST_SUITE_P(Cases, MulCalculTest, testing::Values(
    MulCase{"Nines", "99", 9, "891"},
    MulCase{"CarryOfSeveralDigits", "5", 100, "500"},
    MulCase{"NegativeTimesPositive", "-12", 3, "-36"},
    MulCase{"NegativeTimesNegative", "-12", -3, "36"},
    MulCase{"PositiveTimesNegative", "12", -3, "-36"},
    MulCase{"ZeroNeverMinusZero", "0", -5, "0"},
    MulCase{"Empty", "", 7, ""},
    MulCase{"ZeroMultiplierKeepsOneZeroPerDigit", "12", 0, "00"},
    MulCase{"LargeMultiplier", "123", 1000000, "123000000"},
    MulCase{"LongCarry", nines(50), 9, "8" + nines(49) + "1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MulCalcul, RefusesWhatItCannotCompute)
{
    EXPECT_THROW(MulCalcul("-12", 0), DecimalError) << "a negative times zero";
    EXPECT_THROW(MulCalcul("1x", 2), DecimalError);
    // 9 times 2147483647 is 19327352823, too large for a signed 32-bit column.
    EXPECT_THROW(MulCalcul("9", 2147483647), DecimalError) << "a column beyond 32 bits";
}

TEST(ResuPartiel, SplitsTheLastDigit)
{
    // The starting text proves that the carry is overwritten; a column of one digit must leave it
    // empty, not "0".
    std::string carry = "untouched";
    EXPECT_EQ(ResuPartiel("47", carry), "7");
    EXPECT_EQ(carry, "4");
    EXPECT_EQ(ResuPartiel("7", carry), "7");
    EXPECT_EQ(carry, "");
    EXPECT_EQ(ResuPartiel("1234", carry), "4");
    EXPECT_EQ(carry, "123");
}

class PuisCalculTest : public testing::TestWithParam<MulCase> {};
TEST_P(PuisCalculTest, Raises)
{
    const auto& c = GetParam();
    EXPECT_EQ(PuisCalcul(c.ent, c.lk), c.expected);
}
// An exponent of 0 or less gives an empty text, not "1".
INSTANTIATE_TEST_SUITE_P(Cases, PuisCalculTest, testing::Values(
    MulCase{"Cube", "9", 3, "729"},
    MulCase{"FirstPowerIsTheText", "7", 1, "7"},
    MulCase{"FirstPowerKeepsLeadingZeros", "007", 1, "007"},
    MulCase{"ZeroBase", "0", 5, "0"},
    MulCase{"TwoToThe64th", "2", 64, "18446744073709551616"},
    MulCase{"ZeroPowerIsEmpty", "5", 0, ""},
    MulCase{"NegativePowerIsEmpty", "5", -2, ""},
    MulCase{"NegativeBase", "-3", 3, "-27"},
    MulCase{"NineToThe39th", "9", 39, "16423203268260658146231467800709255289"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PuisCalcul, RefusesABaseThatIsNotANumber)
{
    EXPECT_THROW(PuisCalcul("a", 2), DecimalError);
    EXPECT_THROW(PuisCalcul("99999999999", 2), DecimalError);
}

} // namespace
