/*
 * Checks the sum of the k-th powers of the digits of a text, from the argument checks to the
 * arithmetic. sommepuis takes both p and the power as text and gives an Image, which holds either
 * the resulting text or a refusal that refusalText turns into a sentence. The table tests pin
 * accepted and refused calls, and the tests after them pin the quoted character, its position and
 * the size limits. DigitPowerMap, which takes the power as a number, is then compared with the
 * literal algorithm and with 64-bit arithmetic.
 */
#include <gtest/gtest.h>

#include <random>

#include "arith/digitpower.h"
#include "arith/powerfieldmap.h"
#include "arith/limits.h"
#include "models/literaldecimal.h"

using namespace velorin;

namespace {

struct TkCase {
    const char* name;
    std::string p;
    std::string power;
    std::string expected;
};
// GoogleTest finds this overload through the type of its argument and prints the short name in
// place of the whole struct, whose p may run to hundreds of digits.
void PrintTo(const TkCase& c, std::ostream* os) { *os << c.name; }

class SommepuisTest : public testing::TestWithParam<TkCase> {};
TEST_P(SommepuisTest, GivesTheDigitPowerSum)
{
    const auto& c = GetParam();
    const Image image = sommepuis(c.p, c.power);
    // A refusal tests true when there is one, so the reason is printed if a call that should
    // succeed is refused.
    EXPECT_FALSE(image.refusal) << refusalText(image.refusal, "p");
    EXPECT_EQ(image.text, c.expected);
}
// Three groups are easy to misread. A p of zero, written "", "-", "-0" or "000", gives "0"
// whatever the power text, even "abc". For another p, a power of zero or less gives the empty
// text. Powers with decimals are rounded, halves to the even neighbour: "2.5" becomes 2 and 27
// gives 4 + 49 = 53, while "2,51" becomes 3 and gives 8 + 343 = 351.
INSTANTIATE_TEST_SUITE_P(Cases, SommepuisTest, testing::Values(
    TkCase{"Cube27", "27", "3", "351"},
    TkCase{"Cube789", "789", "3", "1584"},
    TkCase{"Cube17", "17", "3", "344"},
    TkCase{"FixedPoint153", "153", "3", "153"},
    TkCase{"FixedPoint370", "370", "3", "370"},
    TkCase{"FixedPoint407", "407", "3", "407"},
    TkCase{"DigitSum", "99999", "1", "45"},
    TkCase{"FifthPowers4150", "4150", "5", "4150"},
    TkCase{"LeadingZerosDropped", "0153", "3", "153"},
    TkCase{"AllZeros", "000", "3", "0"},
    TkCase{"EmptyIsZero", "", "3", "0"},
    TkCase{"ZeroWithEmptyPower", "0", "", "0"},
    TkCase{"MinusWithLettersAsPower", "-", "abc", "0"},
    TkCase{"MinusZeroWithHugePower", "-0", "99999999999", "0"},
    TkCase{"ZeroPowerGivesEmpty", "789", "0", ""},
    TkCase{"NegativePowerGivesEmpty", "789", "-4", ""},
    TkCase{"PowerRoundedHalfToEven", "27", "2.5", "53"},
    TkCase{"PowerRoundedUp", "27", "2,51", "351"},
    TkCase{"PowerWithBlanksAndSign", "27", " +3 ", "351"},
    TkCase{"LargestPowerOne", "1", "34338", "1"},
    TkCase{"TenToTheNMinusOne", std::string(300, '9'), "2", "24300"}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusalCase {
    const char* name;
    std::string p;
    std::string power;
    Refusal::Kind kind;
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class SommepuisRefusalTest : public testing::TestWithParam<RefusalCase> {};
TEST_P(SommepuisRefusalTest, RefusesWithAReason)
{
    const auto& c = GetParam();
    const Image image = sommepuis(c.p, c.power);
    EXPECT_EQ(image.refusal.kind, c.kind);
    EXPECT_FALSE(refusalText(image.refusal, "Le nombre p").empty());
}
// The digits of p are checked even where the power would make the result empty: "x" with power 0
// is refused, though "789" with 0 is not. Rounding comes before the upper limit, so "34338.51"
// becomes 34339 and is one too large.
INSTANTIATE_TEST_SUITE_P(Cases, SommepuisRefusalTest, testing::Values(
    RefusalCase{"Letter", "12a", "3", Refusal::Kind::NotADigit},
    RefusalCase{"Sign", "-12", "3", Refusal::Kind::NotADigit},
    RefusalCase{"Blank", "1 2", "3", Refusal::Kind::NotADigit},
    RefusalCase{"DecimalPoint", "1.5", "3", Refusal::Kind::NotADigit},
    RefusalCase{"NonAscii", "1é", "3", Refusal::Kind::NotADigit},
    RefusalCase{"LetterEvenWithZeroPower", "x", "0", Refusal::Kind::NotADigit},
    RefusalCase{"TooManyDigits", std::string(32768, '1'), "3", Refusal::Kind::TooManyDigits},
    RefusalCase{"EmptyPower", "27", "", Refusal::Kind::PowerNotANumber},
    RefusalCase{"LetterPower", "27", "k", Refusal::Kind::PowerNotANumber},
    RefusalCase{"LoneSeparator", "27", ".", Refusal::Kind::PowerNotANumber},
    RefusalCase{"SignAndSeparator", "27", "-,", Refusal::Kind::PowerNotANumber},
    RefusalCase{"TwoSigns", "27", "--3", Refusal::Kind::PowerNotANumber},
    RefusalCase{"BlankInside", "27", "3 4", Refusal::Kind::PowerNotANumber},
    RefusalCase{"BeyondInt32", "27", "2147483648", Refusal::Kind::PowerOutOfRange},
    RefusalCase{"BelowInt32", "27", "-2147483649", Refusal::Kind::PowerOutOfRange},
    RefusalCase{"AboveLargestPower", "27", "34339", Refusal::Kind::PowerTooLarge},
    RefusalCase{"RoundsAboveLargestPower", "27", "34338.51", Refusal::Kind::PowerTooLarge}),
    [](const auto& info) { return std::string(info.param.name); });

// Positions start at 1 and count characters, not bytes, and the quoted detail must hold the whole
// UTF-8 sequence. With sixteen digits, a "1" and a three-byte character, the position is 18. The
// lengths around 16 and 32 put the bad character on both sides of a block boundary.
TEST(CheckArgument, QuotesTheFirstNonDigitAndItsCharacterPosition)
{
    const std::string digits16(16, '7');
    const struct {
        std::string p;
        const char* quoted;
        std::int64_t position;
    } cases[] = {
        {"x", "x", 1},
        {"12a", "a", 3},
        {digits16 + "/", "/", 17},                    // just after a block of sixteen
        {std::string(15, '1') + ":" + digits16, ":", 16}, // last byte of the first block
        {digits16 + digits16 + "9é", "é", 34},        // two bytes, after two blocks
        {"é" + digits16 + "x", "é", 1},
        {digits16 + "1\xe2\x82\xac" + digits16, "\xe2\x82\xac", 18},
    };
    for (const auto& c : cases) {
        const Refusal refusal = checkArgument(c.p);
        EXPECT_EQ(refusal.kind, Refusal::Kind::NotADigit) << c.p;
        EXPECT_EQ(refusal.detail, c.quoted) << c.p;
        EXPECT_EQ(refusal.position, c.position) << c.p;
    }
    // These must pass: whole blocks of digits, the longest accepted length, and "-0", whose sign
    // is allowed although "-12" is refused.
    for (const std::string& p : {digits16, digits16 + digits16 + "0", std::string(32767, '0'), std::string("-0")})
        EXPECT_FALSE(checkArgument(p)) << p;
}

// A wrong character takes precedence over excess length: 32768 ones followed by "x" are refused
// for the "x" at position 32769, not for their number. The length message appears when the text
// holds digits alone.
TEST(Sommepuis, RefusalsNameTheCharacterFirstAndCountCharacters)
{
    const std::string e = "é"; // two bytes in UTF-8
    std::string accents;
    for (int i = 0; i < 20000; ++i)
        accents += e;
    const std::string notADigit = " ne doit contenir que des chiffres de 0 à 9 : le caractère « ";
    const struct {
        const char* name;
        std::string p;
        std::string expected;
    } cases[] = {
        {"20000 accents, 40000 bytes", accents, "Le nombre p" + notADigit + "é » (position 1) n'en est pas un."},
        {"40000 accents", accents + accents, "Le nombre p" + notADigit + "é » (position 1) n'en est pas un."},
        {"too long, then a letter", std::string(32768, '1') + "x", "Le nombre p" + notADigit + "x » (position 32769) n'en est pas un."},
        {"accent after digits", "12" + e + "3", "Le nombre p" + notADigit + "é » (position 3) n'en est pas un."},
        {"digits alone, too many", std::string(32768, '1'),
         "Le nombre p a 32768 caractères : la transformation en accepte au plus 32767."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refusalText(sommepuis(c.p, "3").refusal, "Le nombre p"), c.expected) << c.name;
}

TEST(Sommepuis, AcceptsTheLongestArgumentAndLowestPower)
{
    // Each 1 contributes 1 at whatever power, so the sum equals the number of digits.
    EXPECT_EQ(sommepuis(std::string(32767, '1'), "7").text, "32767");
    EXPECT_EQ(sommepuis("5", "-2147483648").text, "");
    EXPECT_EQ(sommepuis("5", "-2147483648.5").text, "") << "rounds to the even -2147483648";
    // "34338.4" rounds down to 34338, the largest power, and is therefore accepted.
    EXPECT_EQ(sommepuis("2", "34338.4").refusal.kind, Refusal::Kind::None);
}

TEST(Sommepuis, NineToTheLargestPowerHas32767Digits)
{
    // 9^k has floor(k × log10 9) + 1 digits. For k = 34338 the product is about 32766.78, hence
    // 32767 digits, the longest argument accepted; one power more gives 32768. So 9 at the largest
    // power still gives a text that can be fed back in.
    EXPECT_EQ(DigitPowerMap(kMaxPower)("9").size(), 32767u);
    EXPECT_EQ(DigitPowerMap(kMaxPower + 1)("9").size(), 32768u);
}

// The fast map must give the very text of the digit-by-digit definition.
TEST(DigitPowerMap, AgreesWithTheLiteralAlgorithmOnRandomTexts)
{
    // The fixed seed gives the same texts on each run of a build, so a failure can be repeated.
    std::mt19937 random(20061207);
    std::uniform_int_distribution<int> length(0, 300);
    std::uniform_int_distribution<int> digit(0, 9);
    // The range starts below zero to include powers for which the result is the empty text.
    std::uniform_int_distribution<int> power(-3, 60);
    std::uniform_int_distribution<int> zeros(0, 3);
    for (int round = 0; round < 3000; ++round) {
        const int k = power(random);
        std::string p(static_cast<std::size_t>(zeros(random)), '0'); // leading zeros, at times
        const int n = length(random);
        for (int i = 0; i < n; ++i)
            p += static_cast<char>('0' + digit(random));
        ASSERT_EQ(DigitPowerMap(k)(p), sommepuisLiteral(p, k)) << "p=" << p << " k=" << k;
    }
}

TEST(DigitPowerMap, AgreesWithTheLiteralAlgorithmOnEdgeTexts)
{
    const std::string edges[] = {"", "0", "-", "-0", "00", "0000", "1", "9", "10", "99", "100",
                                 std::string(40, '9'), "1" + std::string(40, '0'), "0153"};
    for (int k = -3; k <= 60; ++k) {
        // One map serves all the edge texts of a power, so an answer that depended on an earlier
        // call would show up here.
        const DigitPowerMap map(k);
        for (const auto& p : edges)
            ASSERT_EQ(map(p), sommepuisLiteral(p, k)) << "p=" << p << " k=" << k;
    }
}

TEST(DigitPowerMap, MatchesNativeIntegersWhereTheyFit)
{
    // 9^20 × 20 fits in 64 bits: check sums of powers against plain integer arithmetic.
    std::mt19937 random(7);
    for (int k = 1; k <= 18; ++k) {
        const DigitPowerMap map(k);
        std::uint64_t powers[10];
        // Builds d^k by repeated multiplication, without any of the code under test.
        for (std::uint64_t d = 0; d < 10; ++d) {
            powers[d] = 1;
            for (int i = 0; i < k; ++i)
                powers[d] *= d;
        }
        for (int round = 0; round < 200; ++round) {
            // The value has at most eleven digits, and 11 × 9^18 is about 1.65 × 10^18, so the sum
            // cannot overflow 64 bits.
            const std::uint64_t value = random() % 100000000000ULL;
            std::uint64_t sum = 0;
            for (char c : std::to_string(value))
                sum += powers[c - '0'];
            ASSERT_EQ(map(std::to_string(value)), std::to_string(sum)) << value << " k=" << k;
        }
    }
}

} // namespace
