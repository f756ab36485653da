/*
 * Checks NumberText, which reads a typed decimal number and then rounds it, shifts it by a whole
 * offset or turns it into a double. parse comes first and gives an empty optional for text that is
 * not a number, so the later tests dereference it only for texts that are. roundedHalfEven gives
 * an empty optional when the result lies outside its limits.
 */
#include <gtest/gtest.h>

#include <limits>

#include "arith/numbertext.h"

using namespace velorin;

namespace {

TEST(NumberText, ReadsWhatIsANumberAndNothingElse)
{
    // Blanks and tabs around the number, one sign, and a point or a comma are accepted. The sign
    // must touch the digits, and a separator needs digits on both sides.
    const struct {
        const char* text;
        bool number;
    } cases[] = {
        {"3", true},     {" 3 ", true},   {"+3", true},   {"-3", true},    {"03", true},
        {"3.5", true},   {"3,5", true},   {"\t-0.25\t", true},
        {"", false},     {" ", false},    {"-", false},   {"3.", false},   {".5", false},
        {"3..5", false}, {"3.5.1", false}, {"- 3", false}, {"3e2", false},  {"0x10", false},
        {"3 4", false},  {"abc", false},  {"٣", false},   {"+-3", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberText::parse(c.text).has_value(), c.number) << "«" << c.text << "»";
}

TEST(NumberText, RoundsHalfToEven)
{
    // Only an exact half goes to the even neighbour: 2.5000 is still a half and gives 2, while
    // 2.5001 is above it and gives 3.
    const struct {
        const char* text;
        std::int64_t expected;
    } cases[] = {
        {"2.5", 2},   {"3.5", 4},   {"-2.5", -2}, {"-3.5", -4}, {"2.5000", 2}, {"2.5001", 3},
        {"2.49999999999999999999", 2}, {"0.5", 0}, {"-0.5", 0}, {"7", 7}, {"-0", 0}, {"000012", 12},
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
    // The limits apply after rounding: 2147483647.5 goes up to the even 2147483648, past hi, while
    // -2147483648.5 goes to the even -2147483648, which is lo itself.
    EXPECT_FALSE(NumberText::parse("2147483647.5")->roundedHalfEven(lo, hi));
    EXPECT_EQ(NumberText::parse("-2147483648.5")->roundedHalfEven(lo, hi), lo);
    EXPECT_FALSE(NumberText::parse("-2147483649")->roundedHalfEven(lo, hi));
    EXPECT_FALSE(NumberText::parse(std::string(5000, '9'))->roundedHalfEven(lo, hi));
}

TEST(NumberText, AddsAWholeOffsetExactly)
{
    // The offset is added before rounding. An odd offset changes which neighbour is even: -2.5 + 1
    // = -1.5 gives -2, while rounding first would give -2 + 1 = -1.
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
        const auto shifted = NumberText::parse(c.text)->plus(c.offset);
        EXPECT_EQ(shifted.roundedHalfEven(-1000, 1000), c.roundedExpected) << c.text << " + " << c.offset;
    }
}

TEST(NumberText, ConvertsToDouble)
{
    EXPECT_EQ(NumberText::parse("3")->toDouble(), 3.0);
    EXPECT_EQ(NumberText::parse("03")->toDouble(), 3.0);
    // 2.5 has an exact binary form, so plain equality is enough here.
    EXPECT_EQ(NumberText::parse("-2,5")->toDouble(), -2.5);
}

} // namespace
