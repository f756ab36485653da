/*
 * Pins down how decimal text becomes a number: parse either refuses the text or gives a value that
 * can be shifted by a whole offset, rounded to an integer within limits, or turned into a double.
 * The tests feed texts through parse and then one of these steps. After the first test the
 * optional is dereferenced unchecked, so every text there must parse.
 */
#include <gtest/gtest.h>

#include <limits>

#include "arith/numbertext.h"

using namespace velorin;

namespace {

TEST(NumberText, ReadsWhatIsANumberAndNothingElse)
{
    // One point or comma is allowed, and a digit on either side of it is enough: "3." and ",5"
    // pass, "." does not. Blanks may surround the number but not split it, even after the sign.
    const struct {
        const char* text;
        bool number;
    } cases[] = {
        {"3", true},     {" 3 ", true},   {"+3", true},   {"-3", true},    {"03", true},
        {"3.5", true},   {"3,5", true},   {"\t-0.25\t", true},
        {"3.", true},    {"4,", true},    {".5", true},   {",5", true},    {" -,5 ", true},
        {"", false},     {" ", false},    {"-", false},   {".", false},    {",", false},
        {"-.", false},   {" + , ", false}, {"3..5", false}, {".5.", false}, {"3.5.1", false},
        {"- 3", false},  {"3 .5", false}, {"3e2", false},  {".5e1", false}, {"0x10", false},
        {"3 4", false},  {"1 000", false}, {"abc", false},  {"٣", false},  {"+-3", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberText::parse(c.text).has_value(), c.number) << "«" << c.text << "»";
}

TEST(NumberText, RoundsHalfToEven)
{
    // Only an exact tie looks at parity: 2.5 goes to 2 and 3.5 to 4, while 2.5001 is past the tie
    // and goes to 3.
    const struct {
        const char* text;
        std::int64_t expected;
    } cases[] = {
        {"2.5", 2},   {"3.5", 4},   {"-2.5", -2}, {"-3.5", -4}, {"2.5000", 2}, {"2.5001", 3},
        {"2.49999999999999999999", 2}, {"0.5", 0}, {"-0.5", 0}, {"7", 7}, {"-0", 0}, {"000012", 12},
        {"3.", 3}, {"4,", 4}, {".5", 0}, {",51", 1}, {"-,6", -1},
    };
    for (const auto& c : cases) {
        const auto value = NumberText::parse(c.text)->roundedHalfEven(-1000, 1000);
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_EQ(*value, c.expected) << c.text;
    }
}

TEST(NumberText, RoundingRespectsTheLimits)
{
    constexpr auto lo = std::numeric_limits<std::int32_t>::min();
    constexpr auto hi = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(NumberText::parse("2147483647")->roundedHalfEven(lo, hi), hi);
    // The limits bind the rounded value: this tie leaves the odd 2147483647 for 2147483648, past
    // hi, while -2147483648.5 goes to the even lo.
    EXPECT_FALSE(NumberText::parse("2147483647.5")->roundedHalfEven(lo, hi));
    EXPECT_EQ(NumberText::parse("-2147483648.5")->roundedHalfEven(lo, hi), lo);
    EXPECT_FALSE(NumberText::parse("-2147483649")->roundedHalfEven(lo, hi));
    EXPECT_FALSE(NumberText::parse(std::string(5000, '9'))->roundedHalfEven(lo, hi));
}

TEST(NumberText, AddsAWholeOffsetExactly)
{
    const struct {
        const char* text;
        std::int64_t offset;
        std::int64_t roundedExpected;
    } cases[] = {
        {"3.5", -1, 2},   // 2.5 goes to 2, while 3.5 itself would go to 4
        {"13.5", -12, 2}, // 1.5 goes to 2
        {"12.5", -12, 0}, // 0.5 goes to 0
        {"0.25", -1, -1}, // -0.75
        {"-2.5", 1, -2},  // -1.5 goes to -2
        {"57", -12, 45},
        {"2.5", -5, -2},  // -2.5 goes to -2
    };
    for (const auto& c : cases) {
        // The shift must come before the rounding: 2.5 - 5 is -2.5 and gives -2, but rounding
        // first would give 2 - 5 = -3.
        const auto shifted = NumberText::parse(c.text)->plus(c.offset);
        EXPECT_EQ(shifted.roundedHalfEven(-1000, 1000), c.roundedExpected) << c.text << " + " << c.offset;
    }
}

TEST(NumberText, ConvertsToDoubleInEveryLocale)
{
    // The suite runs under a French locale too, where the C library reads "3.5" as 3.
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"3", 3.0},    {"03", 3.0},   {"-2,5", -2.5}, {"3.5", 3.5},  {"4,5", 4.5}, {"3.", 3.0},
        {".5", 0.5},   {",5", 0.5},   {"-,25", -0.25}, {"0,1", 0.1}, {"-0", 0.0},
        {"123456789012345678901234567890", 123456789012345678901234567890.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberText::parse(c.text)->toDouble(), c.expected) << c.text;
    // 400 nines exceed the largest double, about 1.8e308, and the last text, 10^-401, is below the
    // smallest.
    EXPECT_EQ(NumberText::parse(std::string(400, '9'))->toDouble(), std::numeric_limits<double>::infinity());
    EXPECT_EQ(NumberText::parse("-" + std::string(400, '9'))->toDouble(), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(NumberText::parse("0," + std::string(400, '0') + "1")->toDouble(), 0.0);
}

} // namespace
