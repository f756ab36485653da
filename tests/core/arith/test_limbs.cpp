/*
 * Checks arithmetic on natural numbers stored as limbs of nine decimal digits, lowest limb first.
 * Small model functions do the same sums on digit texts, and most tests build a Natural from text,
 * run an operation, print it and compare the result with the model. The tests go from reading and
 * printing through carries, comparison and random sums to powers, sums of counted digit powers and
 * numbers of fixed width. Those on spans also check the carry or borrow that is returned when the
 * result does not fit.
 */
#include <gtest/gtest.h>

#include <iomanip>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "arith/digitpowertable.h"
#include "arith/limbs.h"

using namespace velorin::detail;

namespace {

// Plain schoolbook arithmetic on digit texts, written here so that the limbs are checked against
// code they share nothing with.
std::string canonical(const std::string& digits)
{
    // An empty text and one made of zeros both find no such digit and become "0", so each number
    // has exactly one canonical text.
    const auto first = digits.find_first_not_of('0');
    return first == std::string::npos ? "0" : digits.substr(first);
}

std::string modelAdd(const std::string& a, const std::string& b)
{
    std::string sum;
    int carry = 0;
    // The index counts from the last digit, and a text that has run out supplies zeros. The loop
    // also goes on while a carry is left: 99 + 1 takes a third turn, which writes the leading 1.
    for (std::size_t i = 0; i < a.size() || i < b.size() || carry; ++i) {
        const int v = (i < a.size() ? a[a.size() - 1 - i] - '0' : 0) + (i < b.size() ? b[b.size() - 1 - i] - '0' : 0) + carry;
        sum.insert(sum.begin(), static_cast<char>('0' + v % 10));
        carry = v / 10;
    }
    return canonical(sum);
}

// Works from the last digit and adds 10 wherever a digit falls below zero. For 100 - 1 the digits
// become 9, 9 and 0 with a borrow passed twice, and canonical turns "099" into "99". With a < b a
// final borrow would be lost.
std::string modelSubtract(const std::string& a, const std::string& b) // a >= b
{
    std::string difference = a;
    int borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char& digit = difference[a.size() - 1 - i];
        int v = (digit - '0') - borrow - (i < b.size() ? b[b.size() - 1 - i] - '0' : 0);
        borrow = v < 0;
        digit = static_cast<char>('0' + (v < 0 ? v + 10 : v));
    }
    return canonical(difference);
}

std::string modelMultiply(const std::string& a, std::uint32_t factor)
{
    std::string product;
    // The carry never exceeds the factor, so v stays within ten times the largest 32-bit value and
    // fits easily in 64 bits.
    std::uint64_t carry = 0;
    for (std::size_t i = a.size(); i-- > 0;) {
        const std::uint64_t v = std::uint64_t(a[i] - '0') * factor + carry;
        product.insert(product.begin(), static_cast<char>('0' + v % 10));
        carry = v / 10;
    }
    // The carry left at the end may have several digits: 9 × 32767 = 294903 writes the 3 in the
    // loop above and leaves 29490 to be written here one digit at a time.
    for (; carry; carry /= 10)
        product.insert(product.begin(), static_cast<char>('0' + carry % 10));
    return canonical(product);
}

int modelCompare(const std::string& a, const std::string& b)
{
    const std::string x = canonical(a);
    const std::string y = canonical(b);
    if (x.size() != y.size())
        return x.size() < y.size() ? -1 : 1;
    // Both texts now have the same length and no leading zeros, so text order is number order.
    return x < y ? -1 : (x == y ? 0 : 1);
}

std::string modelPower(std::uint32_t base, int exponent)
{
    std::string power = "1";
    for (int i = 0; i < exponent; ++i)
        power = modelMultiply(power, base);
    return power;
}

// The text of limbs, printed one limb at a time by the standard library.
std::string modelText(ConstLimbs n)
{
    std::size_t top = n.size();
    // Skips leading zero limbs but keeps the last one, so that zero prints as "0".
    while (top > 1 && n[top - 1] == 0)
        --top;
    if (top == 0)
        return "0";
    std::ostringstream text;
    text << n[top - 1];
    // Limbs below the top are padded to nine digits, or their inner zeros would vanish. The width
    // applies to a single output, so it has to be set again for each limb.
    for (std::size_t i = top - 1; i-- > 0;)
        text << std::setw(9) << std::setfill('0') << n[i];
    return text.str();
}

// Prints through appendDecimal, which is itself under test; modelText is the independent printer
// that it is compared with.
std::string textOf(ConstLimbs n)
{
    std::string text;
    appendDecimal(n, text);
    return text;
}

std::string nines(std::size_t n) { return std::string(n, '9'); }
std::string tenTo(std::size_t n) { return "1" + std::string(n, '0'); }

// The text may start with zeros or be empty, so expected results have to be made canonical before
// they are compared.
std::string randomDigits(std::mt19937& random, std::size_t n)
{
    std::string digits(n, '0');
    for (char& c : digits)
        c = static_cast<char>('0' + random() % 10);
    return digits;
}

// Every n from 1 to 4 limbs and a little more: 10^n - 1 and 10^n on each side of every limb
// boundary.
constexpr std::size_t kBoundaryDigits = 4 * kLimbDigits + 2;

TEST(Limbs, ReadAndPrintDecimalText)
{
    const struct {
        const char* name;
        std::string digits;
    } cases[] = {
        {"empty", ""},
        {"zero", "0"},
        {"zeros", "0000000000000"},
        {"one", "1"},
        {"leading zeros", "000000000000000000153"},
        {"one limb full", "999999999"},
        {"two limbs", "1000000000"},
        {"inner zero limbs", "7" + std::string(27, '0') + "1"},
        {"inner zero limb between", "123" + std::string(9, '0') + "000000456"},
        {"zeros inside a limb", "1000000001000000001"},
        {"eighteen nines", nines(18)},
    };
    for (const auto& c : cases) {
        const Natural n = naturalOf(c.digits);
        // The number of limbs follows the length of the text, leading zeros included; reading does
        // not trim them.
        EXPECT_EQ(n.size(), limbsForDigits(c.digits.size())) << c.name;
        EXPECT_EQ(textOf(n), canonical(c.digits)) << c.name;
        EXPECT_EQ(modelText(n), canonical(c.digits)) << c.name;
    }
    EXPECT_EQ(textOf(Natural{}), "0");
    EXPECT_EQ(textOf(Natural{0, 0, 0}), "0");
    EXPECT_EQ(textOf(Natural{5, 0, 0}), "5");
    // Lowest limb first: 7 + 0 × 10^9 + 3 × 10^18.
    EXPECT_EQ(textOf(Natural{7, 0, 3}), "3000000000000000007");
}

TEST(Limbs, LengthDigitsAndCountsOfEveryBoundary)
{
    std::vector<std::string> texts = {"0", "1", "10", "1000000001000000001", "7" + std::string(27, '0') + "1"};
    for (std::size_t n = 1; n <= kBoundaryDigits; ++n) {
        texts.push_back(nines(n));
        texts.push_back(tenTo(n));
    }
    for (const std::string& text : texts) {
        // One leading zero limb, which changes nothing.
        Natural n = naturalOf(text);
        n.push_back(0);
        EXPECT_EQ(decimalLength(n), text.size()) << text;
        DigitCounts expected{};
        for (const char c : text)
            ++expected[static_cast<std::size_t>(c - '0')];
        EXPECT_EQ(digitCounts(n), expected) << text;

    }
    EXPECT_EQ(decimalLength(Natural{}), 1u);
    // A number without limbs counts as the text "0", which has one digit, a zero.
    EXPECT_EQ(digitCounts(Natural{}), (DigitCounts{1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(Limbs, CarriesAndBorrowsRippleAcrossEveryLimb)
{
    for (std::size_t n = 1; n <= kBoundaryDigits; ++n) {
        Natural sum = naturalOf(nines(n));
        // addTo has to grow the number when the carry leaves the top limb: 999999999 + 1 becomes
        // the limbs {0, 1}.
        addTo(sum, Natural{1});
        EXPECT_EQ(textOf(sum), tenTo(n)) << n;
        Natural difference = naturalOf(tenTo(n));
        subtractFrom(difference, Natural{1});
        EXPECT_EQ(textOf(difference), nines(n)) << n;
        Natural product = naturalOf(nines(n));
        multiplyBy(product, 10);
        EXPECT_EQ(textOf(product), nines(n) + "0") << n;

        // The same on spans of one fixed width: the carry out of the top limb is returned.
        const std::size_t width = limbsForDigits(n);
        Natural limbs = naturalOf(nines(n));
        const Natural one{1};
        // The destination is also the first operand, so add must work in place.
        const Limb carry = add(limbs, limbs, one);
        // A carry leaves the span just when the nines fill the top limb. For n = 9 the single limb
        // wraps to 0 and 1 is returned; for n = 10 there is room, and the two limbs hold 10^10.
        EXPECT_EQ(carry, n % kLimbDigits == 0 ? 1u : 0u) << n;
        EXPECT_EQ(textOf(limbs), carry ? "0" : tenTo(n)) << n;
        // The sum and the digits of its limbs at once, in one limb more.
        Natural wider = naturalOf(nines(n));
        // The extra zero limb gives the carry a place, so 10^n fits for each n tested.
        wider.push_back(0);
        Natural oneWide(width + 1, 0);
        oneWide[0] = 1;
        Natural counted(width + 1);
        // Unlike digitCounts, this count leaves the entry for zeros at 0: 10^n has n zeros, yet
        // the expected counts hold a single 1 and nothing else.
        EXPECT_EQ(addCountingDigits(counted, wider, oneWide), (DigitCounts{0, 1, 0, 0, 0, 0, 0, 0, 0, 0})) << n;
        EXPECT_EQ(textOf(counted), tenTo(n)) << n;
        EXPECT_EQ(addCountingDigits(counted, wider, Natural(width + 1, 0)), (DigitCounts{0, 0, 0, 0, 0, 0, 0, 0, 0, static_cast<std::uint32_t>(n)})) << n;

        Natural taken(width, 0);
        // With no limb left to borrow from, the result wraps to 10^(9 × width) - 1. For n = 10
        // that is two limbs, or eighteen nines, with a borrow of 1.
        EXPECT_EQ(subtract(taken, Natural(width, 0), one), 1u) << "0 - 1 borrows, " << n;
        EXPECT_EQ(textOf(taken), nines(width * kLimbDigits)) << n;

        EXPECT_LT(compare(naturalOf(nines(n)), naturalOf(tenTo(n))), 0) << n;
        EXPECT_GT(compare(naturalOf(tenTo(n)), naturalOf(nines(n))), 0) << n;
    }
}

// Zero limbs at the top must not make a number larger, and the highest limb that differs decides.
// {2, 1, 0} is 1000000002 and {1, 2} is 2000000001, so the first is smaller although its lowest
// limb is larger. The result is expected to be exactly -1, 0 or 1.
TEST(Limbs, CompareLooksPastLeadingZeroLimbs)
{
    const struct {
        Natural a;
        Natural b;
        int expected;
    } cases[] = {
        {{}, {}, 0},
        {{}, {0, 0}, 0},
        {{5, 0, 0}, {5}, 0},
        {{5}, {5, 0, 0}, 0},
        {{0, 1}, {999999999}, 1},
        {{999999999}, {0, 1}, -1},
        {{1, 2}, {2, 1}, 1},
        {{2, 1, 0}, {1, 2}, -1},
        {{0, 0, 1}, {999999999, 999999999}, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(compare(c.a, c.b), c.expected) << modelText(c.a) << " against " << modelText(c.b);
        EXPECT_EQ(modelCompare(modelText(c.a), modelText(c.b)), c.expected);
    }
}

TEST(Limbs, AgreeWithPlainArithmeticOnRandomNumbers)
{
    std::mt19937 random(20261218);
    const std::uint32_t factors[] = {0, 1, 9, 10, 32767, 999999999, 1000000000, 4294967295u};
    for (int round = 0; round < 2000; ++round) {
        const std::string a = randomDigits(random, random() % 60);
        const std::string b = randomDigits(random, random() % 60);
        // The first eight rounds take the chosen factors in turn, among them 0, the limb base and
        // the largest 32-bit value, which exceeds a limb. Later rounds draw them at random.
        const std::uint32_t factor = round < 8 ? factors[round] : static_cast<std::uint32_t>(random());
        const std::string trace = a + ", " + b + ", " + std::to_string(factor);

        Natural sum = naturalOf(a);
        addTo(sum, naturalOf(b));
        EXPECT_EQ(textOf(sum), modelAdd(a, b)) << trace;

        const int order = modelCompare(a, b);
        EXPECT_EQ(compare(naturalOf(a), naturalOf(b)), order) << trace;
        // The larger number goes first, since a Natural has no sign and the model needs a >= b.
        Natural difference = naturalOf(order >= 0 ? a : b);
        subtractFrom(difference, naturalOf(order >= 0 ? b : a));
        // Without leading zeros the larger text is at least as long as the smaller, so the model's
        // loop over its digits reaches all those of the other.
        EXPECT_EQ(textOf(difference), order >= 0 ? modelSubtract(canonical(a), canonical(b)) : modelSubtract(canonical(b), canonical(a))) << trace;

        Natural product = naturalOf(a);
        multiplyBy(product, factor);
        EXPECT_EQ(textOf(product), modelMultiply(a, factor)) << trace;

        // a + b × factor, in a span two limbs wider than both.
        Natural to = naturalOf(a);
        const Natural m = naturalOf(b);
        // A factor below 2^32 has at most ten digits and can lengthen b by up to two limbs. With
        // both in reserve the sum always fits, so the carry returned must be 0.
        to.resize(std::max(to.size(), m.size()) + 2, 0);
        EXPECT_EQ(addMultiple(to, m, factor), 0u) << trace;
        EXPECT_EQ(textOf(to), modelAdd(a, modelMultiply(b, factor))) << trace;
    }
}

TEST(Limbs, GrowableNumbersReachTheLongestArgument)
{
    constexpr std::size_t kLongest = 32767; // the most digits that T_k takes
    Natural n = naturalOf(nines(kLongest));
    EXPECT_EQ(decimalLength(n), kLongest);
    EXPECT_EQ(digitCounts(n)[9], kLongest);
    // The longest run of the carry: 32767 nines fill 3640 limbs and seven digits of one more, and
    // each of them changes.
    addTo(n, Natural{1});
    EXPECT_EQ(textOf(n), tenTo(kLongest));
    EXPECT_EQ(digitCounts(n), (DigitCounts{static_cast<std::uint32_t>(kLongest), 1, 0, 0, 0, 0, 0, 0, 0, 0}));
    subtractFrom(n, Natural{1});
    EXPECT_EQ(textOf(n), nines(kLongest));
    multiplyBy(n, 9);
    // 9 × (10^n - 1) = 9 × 10^n - 9, which is an 8, n - 1 nines and a 1; for n = 2, 99 × 9 = 891.
    EXPECT_EQ(textOf(n), "8" + nines(kLongest - 1) + "1");

    std::mt19937 random(32767);
    const std::string digits = "7" + randomDigits(random, kLongest - 1);
    EXPECT_EQ(textOf(naturalOf(digits)), digits);
    EXPECT_EQ(modelText(naturalOf(digits)), digits);
}

// Several exponents sit on either side of a size limit: 9^9 = 387420489 fits one limb and 9^10 =
// 3486784401 does not, as with 2^29 and 2^30. 9^20 still fits 64 bits, while 2^64 is the first
// power of two that does not.
TEST(Limbs, SmallPowersAreExact)
{
    const struct {
        std::uint32_t base;
        int exponent;
    } cases[] = {
        {0, 1}, {0, 5}, {1, 1}, {1, 34338}, {2, 1}, {2, 29}, {2, 30}, {2, 64}, {3, 19}, {7, 11},
        {9, 1}, {9, 9}, {9, 10}, {9, 19}, {9, 20}, {9, 39}, {9, 60}, {8, 100}, {9, 300},
    };
    for (const auto& c : cases)
        EXPECT_EQ(textOf(smallPower(c.base, c.exponent)), modelPower(c.base, c.exponent)) << c.base << "^" << c.exponent;
    EXPECT_EQ(textOf(smallPower(5, 0)), "1");
    // The largest sizes: the power of two goes through other chunks than the power of four.
    EXPECT_EQ(smallPower(2, 2 * 54000), smallPower(4, 54000));
    EXPECT_EQ(smallPower(3, 2 * 34338), smallPower(9, 34338));
    // 9^34338 (the largest power) ends in ...; its last limb checked by native arithmetic.
    std::uint64_t low = 1;
    // Reducing at each step keeps the product below 9 × 10^9 and leaves the remainder unchanged,
    // and that remainder is the lowest limb.
    for (int i = 0; i < 34338; ++i)
        low = low * 9 % kLimbBase;
    EXPECT_EQ(smallPower(9, 34338)[0], low);
}

TEST(Limbs, SumsOfCountsTimesPowersCarryOnce)
{
    const struct {
        std::int32_t k;
        DigitCounts counts;
    } cases[] = {
        {1, {0, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {3, {0, 0, 1, 0, 0, 0, 0, 1, 0, 0}},
        {3, {5, 1, 0, 0, 0, 1, 0, 0, 0, 0}},
        {11, {0, 0, 0, 0, 0, 0, 0, 0, 0, 12}},
        {20, {0, 3, 0, 0, 7, 0, 0, 0, 2, 32767}},
        {39, {0, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767}},
        {100, {0, 0, 0, 0, 0, 0, 0, 0, 1, 1}},
        {381, {3, 1, 4, 1, 5, 9, 2, 6, 5, 3}},
    };
    for (const auto& c : cases) {
        std::string expected = "0";
        // Starts at 1 because zeros add nothing to the sum. The counts of 2 and 7 at k = 3 give 8
        // + 343 = 351.
        for (std::uint32_t d = 1; d < 10; ++d)
            expected = modelAdd(expected, modelMultiply(modelPower(d, c.k), c.counts[d]));

        const DigitPowerTable powers(c.k, 1);
        // The width is that of 9^k plus the one spare limb asked for in the constructor.
        EXPECT_EQ(powers.width(), limbsForDigits(modelPower(9, c.k).size()) + 1) << c.k;
        for (std::uint32_t d = 0; d < 10; ++d)
            EXPECT_EQ(textOf(powers.significant(static_cast<int>(d))), d == 0 ? "0" : modelPower(d, c.k)) << d << "^" << c.k;

        std::vector<Lane> lanes(powers.width(), 0);
        powers.accumulate(lanes, c.counts);
        Natural sum(lanes.size());
        // The counts here add up to at most 9 × 32767 = 294903, less than the limb base. The sum
        // therefore fits in the spare limb and no carry may come out.
        EXPECT_EQ(normalise(sum, lanes), 0u) << c.k;
        EXPECT_EQ(textOf(sum), expected) << c.k;

        EXPECT_TRUE(powers.isSumOf(sum, c.counts)) << c.k;
        Natural lowest = sum;
        // Flipping the lowest bit changes the limb by one and keeps it below the limb base, so the
        // number stays well formed and differs in a single place.
        lowest[0] ^= 1;
        EXPECT_FALSE(powers.isSumOf(lowest, c.counts)) << "differs in the lowest limb, k = " << c.k;
        Natural top = sum;
        top.back() += 1;
        EXPECT_FALSE(powers.isSumOf(top, c.counts)) << "differs in the top limb, k = " << c.k;
        DigitCounts more = c.counts;
        // One more nine raises the true sum by 9^k, so the unchanged number must no longer match.
        more[9] += 1;
        EXPECT_FALSE(powers.isSumOf(sum, more)) << c.k;
    }
}

TEST(Limbs, ASumWiderThanTheTableIsNoneOfItsNumbers)
{
    // 9 × 200,000,000 = 1,800,000,000 needs two limbs; the table of 9^1 has one.
    const DigitPowerTable powers(1);
    ASSERT_EQ(powers.width(), 1u);
    DigitCounts counts{};
    counts[9] = 200'000'000;
    // 800,000,000 is the low limb of the true sum, so a comparison that dropped the carry out of
    // the table's width would wrongly accept it.
    EXPECT_FALSE(powers.isSumOf(Natural{800'000'000}, counts));
    counts[9] = 100'000'000;
    EXPECT_TRUE(powers.isSumOf(Natural{900'000'000}, counts));
}

TEST(Limbs, LanesFarAboveALimbCarryOnce)
{
    // Lanes of 10^19 each: far more than one limb, and what the top cannot keep is the carry.
    const std::vector<Lane> lanes(3, 10'000'000'000'000'000'000ull);
    Natural limbs(3);
    const Lane carry = normalise(limbs, lanes);
    const std::string lane = "10000000000000000000";
    std::string expected = "0";
    // Builds the expected number from the top lane down, multiplying by the limb base before each
    // lane is added.
    for (int i = 2; i >= 0; --i)
        expected = modelAdd(modelMultiply(expected, kLimbBase), lane);
    std::string got = std::to_string(carry);
    // The 1 placed above the limb makes modelText pad it to nine digits, and substr removes that 1
    // again. Here the limbs come out as 0, 0 and 10 from the lowest up, under a carry of
    // 10000000010.
    for (int i = 2; i >= 0; --i)
        got += modelText(Natural{limbs[static_cast<std::size_t>(i)], 1}).substr(1);
    EXPECT_EQ(canonical(got), expected);
}

template <std::size_t Width>
void checkFixedWidth()
{
    using Fixed = FixedNatural<Width>;
    SCOPED_TRACE(Width);
    for (std::size_t n = 0; n <= Fixed::kDigits; ++n) {
        const Fixed all = Fixed::allNines(n);
        EXPECT_EQ(textOf(all), n == 0 ? "0" : nines(n)) << n;
        // 10^n has n + 1 digits, so at n = kDigits the power no longer fits and only the nines are
        // checked.
        if (n < Fixed::kDigits) {
            const Fixed power = Fixed::tenToThe(n);
            EXPECT_EQ(textOf(power), tenTo(n)) << n;
            EXPECT_EQ(all.plus(Fixed::of(1)), power) << n;
            EXPECT_TRUE(all < power) << n;
            EXPECT_TRUE(power > all) << n;
            EXPECT_FALSE(power < power) << n;
        }
    }
    // The full width: all nines and one more carry out of the top limb.
    Fixed full = Fixed::allNines(Fixed::kDigits);
    EXPECT_EQ(add(full.limbs, full.limbs, Fixed::of(1).limbs), 1u);
    // The wrapped number equals a default-constructed one, which is zero.
    EXPECT_EQ(full, Fixed());
    // The largest 64-bit value has twenty digits and needs three limbs, so narrower widths skip
    // this check.
    if constexpr (Width >= 3) {
        EXPECT_EQ(textOf(Fixed::of(18446744073709551615ull)), "18446744073709551615");
    }
}

TEST(Limbs, FixedWidthNumbersAtEveryWidthTheSearchesUse)
{
    checkFixedWidth<1>();
    checkFixedWidth<limbsForDigits(39)>();
    checkFixedWidth<limbsForDigits(60)>();
}

TEST(Limbs, FixedWidthHoldsTheLargestNarcissisticSums)
{
    // k × 9^k, the largest sum of the search of order k, for the orders 39 and 60.
    for (const int k : {39, 60}) {
        using Sum = FixedNatural<limbsForDigits(60)>;
        const Sum largest = Sum().plusMultiple(Sum::power(9, k), static_cast<std::uint32_t>(k));
        EXPECT_EQ(textOf(largest), modelMultiply(modelPower(9, k), static_cast<std::uint32_t>(k))) << k;
        // These two bounds show that k × 9^k has exactly k digits for both orders: about 6.4 ×
        // 10^38 for 39 and 1.08 × 10^59 for 60. A width chosen for k digits therefore holds the
        // largest sum.
        EXPECT_TRUE(Sum::allNines(static_cast<std::size_t>(k - 1)) < largest) << k;
        EXPECT_TRUE(largest < Sum::allNines(static_cast<std::size_t>(k))) << k;
    }
    using Sum39 = FixedNatural<limbsForDigits(39)>;
    // One nine and 38 eights make up the 39 digits, so the sum mixes two powers at the narrower
    // width.
    const Sum39 sum = Sum39::power(9, 39).plusMultiple(Sum39::power(8, 39), 38);
    EXPECT_EQ(textOf(sum), modelAdd(modelPower(9, 39), modelMultiply(modelPower(8, 39), 38)));
}

} // namespace
