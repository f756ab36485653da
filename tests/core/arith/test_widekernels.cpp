// Every wide variant of the hot kernels against the baseline, on the same inputs: the digit
// histogram of a text, the digit counts of limbs, the multiply-add of the ten powers, the carry,
// and T_k. A variant that this processor cannot run is skipped, and the test says so.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "arith/digithistogram.h"
#include "arith/digitpower.h"
#include "arith/isa.h"
#include "arith/digitpowertable.h"
#include "arith/limbs.h"

namespace velorin::detail {
void PrintTo(Isa isa, std::ostream* os) { *os << isaName(isa); }
} // namespace velorin::detail

using namespace velorin;
using namespace velorin::detail;

namespace {

class WideKernels : public testing::TestWithParam<Isa> {
protected:
    void SetUp() override
    {
        if (!isaSupported(GetParam()))
            GTEST_SKIP() << "this processor cannot run the " << isaName(GetParam()) << " variants";
    }
    Isa isa() const { return GetParam(); }
};

std::string randomDigits(std::mt19937& random, std::size_t n, int digits = 10)
{
    std::string text(n, '0');
    for (auto& c : text)
        c = static_cast<char>('0' + random() % static_cast<unsigned>(digits));
    return text;
}

// Limbs with the values where digit splitting goes wrong first: 0, 1, powers of ten and the
// numbers just below them, 10^9 - 1; and random ones.
Natural randomLimbs(std::mt19937& random, std::size_t n)
{
    static constexpr Limb kEdges[] = {0, 1, 9, 10, 99, 100, 9999, 10000, 99999, 100000, 99999999, 100000000,
                                      999999999, 123456789, 900000009, 100010001};
    Natural limbs(n);
    for (auto& limb : limbs)
        limb = random() % 3 == 0 ? kEdges[random() % std::size(kEdges)] : static_cast<Limb>(random() % kLimbBase);
    return limbs;
}

// VELORIN_ISA names the set that bestIsa() gives; without it, the widest this processor runs.
// A name it does not know, or a set that the processor lacks, is refused with a message that says
// which sets the processor has.
TEST(Isa, TheEnvironmentChoosesAmongTheSetsThatThisProcessorRuns)
{
    EXPECT_TRUE(isaSupported(Isa::Baseline));
    Isa widest = Isa::Baseline;
    for (const Isa isa : kIsas) {
        if (isaSupported(isa))
            widest = isa;
    }
    for (const char* unset : {static_cast<const char*>(nullptr), ""}) {
        const IsaChoice choice = chooseIsa(unset);
        EXPECT_EQ(choice.isa, widest);
        EXPECT_EQ(choice.refusal, "");
    }
    const struct {
        const char* name;
        Isa isa;
    } named[] = {{"baseline", Isa::Baseline}, {"avx2", Isa::Avx2}, {"avx512", Isa::Avx512}};
    for (const auto& c : named) {
        const IsaChoice choice = chooseIsa(c.name);
        if (isaSupported(c.isa)) {
            EXPECT_EQ(choice.isa, c.isa) << c.name;
            EXPECT_EQ(choice.refusal, "") << c.name;
        } else {
            EXPECT_EQ(choice.refusal.rfind(std::string("VELORIN_ISA=") + c.name + ": this processor does not run "
                                               + std::string(isaName(c.isa)) + " (it runs baseline",
                                           0),
                      0u)
                << choice.refusal;
        }
    }
    for (const char* unknown : {"AVX2", "sse2", "avx-512", " avx2", "best"}) {
        EXPECT_EQ(chooseIsa(unknown).refusal,
                  "VELORIN_ISA=" + std::string(unknown) + " names no instruction set: it takes baseline, avx2 or avx512.");
    }
    // The suites run once per set of the processor, each with VELORIN_ISA naming it.
    const IsaChoice environment = chooseIsa(std::getenv("VELORIN_ISA"));
    ASSERT_EQ(environment.refusal, "");
    EXPECT_EQ(bestIsa(), environment.isa);
}

// The program ends, with the message, rather than run another set than the one asked; the child
// that the death test starts asks for the first time.
TEST(IsaDeathTest, ARefusedChoiceEndsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("VELORIN_ISA", "sse2", 1);
            bestIsa();
        },
        testing::ExitedWithCode(2), "VELORIN_ISA=sse2 names no instruction set");
}

TEST_P(WideKernels, CountTheDigitsOfTextsAsTheBaseline)
{
    std::mt19937 random(11);
    std::vector<std::string> texts;
    for (std::size_t n = 0; n <= 300; ++n)
        texts.push_back(randomDigits(random, n));
    // Where the byte counters of each vector width flush (255 blocks of 16, 32 and 64 bytes), a
    // text of one digit only (every counter of it full), and the longest argument.
    for (const std::size_t n : {4079u, 4080u, 4081u, 8159u, 8160u, 8161u, 16319u, 16320u, 16321u, 32767u})
        texts.push_back(randomDigits(random, n));
    texts.push_back(std::string(32767, '9'));
    texts.push_back(std::string(16320, '0') + "1");
    for (const std::string& text : texts)
        ASSERT_EQ(countDigits(text, isa()), countDigits(text, Isa::Baseline)) << "length " << text.size();
}

TEST_P(WideKernels, CountTheDigitsOfLimbsAsTheBaseline)
{
    std::mt19937 random(12);
    std::vector<Natural> numbers;
    for (std::size_t n = 0; n <= 130; ++n)
        numbers.push_back(randomLimbs(random, n));
    // More than a hundred vectors of sixteen limbs (the byte counters flush), all nines, all
    // twos and all eights (the digits that weigh most in the byte sums), and a number whose top
    // limbs are zero.
    numbers.push_back(randomLimbs(random, 3643));
    numbers.push_back(Natural(1601, kLimbBase - 1));
    numbers.push_back(Natural(1601, 222'222'222));
    numbers.push_back(Natural(1601, 888'888'888));
    Natural leading = randomLimbs(random, 70);
    leading.resize(90, 0);
    numbers.push_back(leading);
    for (const Natural& n : numbers) {
        ASSERT_EQ(digitCounts(n, isa()), digitCounts(n, Isa::Baseline)) << "limbs " << n.size();
    }
}

TEST_P(WideKernels, PrintLimbsAsTheBaseline)
{
    std::mt19937 random(13);
    std::vector<Natural> numbers;
    for (std::size_t n = 0; n <= 40; ++n)
        numbers.push_back(randomLimbs(random, n));
    // Every limb value where the splitting goes wrong first, in each lane of a vector, below a
    // top limb of one digit and of nine; leading zero limbs; 10^(9n) - 1 and 10^(9n).
    for (const Limb edge : {Limb{0}, Limb{1}, Limb{9999}, Limb{10000}, Limb{99999999}, Limb{100000000}, kLimbBase - 1}) {
        for (std::size_t lane = 0; lane < 17; ++lane) {
            Natural n(18, 123456789);
            n[lane] = edge;
            n[17] = lane % 2 == 0 ? 7 : 987654321;
            numbers.push_back(n);
        }
    }
    Natural leading = randomLimbs(random, 30);
    leading.resize(45, 0);
    numbers.push_back(leading);
    numbers.push_back(Natural(33, kLimbBase - 1));
    Natural power(34, 0);
    power[33] = 1;
    numbers.push_back(power);
    for (const Natural& n : numbers) {
        std::string wide = "x";
        std::string plain = "x";
        appendDecimal(n, wide, isa());
        appendDecimal(n, plain, Isa::Baseline);
        ASSERT_EQ(wide, plain) << "limbs " << n.size();
    }
}

TEST_P(WideKernels, AddTwoNumbersAsTheBaseline)
{
    // Widths around the vectors (8 and 16 limbs) and a long candidate's (3476 limbs). The top limb
    // of a is below 10^9 - 1 so that every sum fits; the carries ripple through runs of 10^9 - 1
    // across vectors, and stop.
    std::mt19937 random(17);
    for (const std::size_t width : {1u, 2u, 7u, 8u, 9u, 15u, 16u, 17u, 23u, 24u, 31u, 33u, 64u, 65u, 100u, 3476u}) {
        for (int round = 0; round < 12; ++round) {
            Natural a = randomLimbs(random, width), b = randomLimbs(random, width);
            if (round % 3 == 1) {
                std::fill(a.begin(), a.end(), kLimbBase - 1);
                std::fill(b.begin(), b.end(), 0);
                b[0] = 1 + random() % 5;
                if (width > 4 && round % 2 == 0)
                    a[width / 2] = 7;
            }
            a.back() = std::min<Limb>(a.back(), kLimbBase / 2 - 1);
            b.back() = std::min<Limb>(b.back(), kLimbBase / 2 - 1);
            Natural wide(width, 3), plain(width, 3);
            ASSERT_EQ(addWide(wide, a, b, isa()), add(plain, a, b)) << width;
            ASSERT_EQ(wide, plain) << "width " << width << ", round " << round;
            Natural counted(width, 3);
            const DigitCounts counts = addCountingDigitsWide(counted, a, b, isa());
            ASSERT_EQ(counted, plain) << "width " << width << ", round " << round;
            ASSERT_EQ(counts, addCountingDigits(plain, a, b, Isa::Baseline)) << "width " << width << ", round " << round;
            // Into one of its terms, as the fixed-point search adds.
            Natural into = a;
            addWide(into, into, b, isa());
            ASSERT_EQ(into, plain) << width;
        }
    }
}

TEST_P(WideKernels, CarryLanesAsTheBaseline)
{
    std::mt19937_64 random(13);
    const auto check = [&](const std::vector<Lane>& lanes, const char* what) {
        Natural wide(lanes.size(), 7), plain(lanes.size(), 7);
        const Lane wideCarry = normalise(wide, lanes, isa());
        const Lane plainCarry = normalise(plain, lanes, Isa::Baseline);
        ASSERT_EQ(wide, plain) << what << ", " << lanes.size() << " lanes";
        ASSERT_EQ(wideCarry, plainCarry) << what << ", " << lanes.size() << " lanes";
    };
    constexpr Lane kLargest = (Lane{1} << 52) - 1;
    for (std::size_t n = 0; n <= 40; ++n) {
        std::vector<Lane> lanes(n);
        for (auto& lane : lanes)
            lane = random() % (kLargest + 1);
        check(lanes, "random lanes");
        check(std::vector<Lane>(n, kLargest), "the largest lanes");
        // A carry that runs through lanes of 10^9 - 1 from the first lane on, across vectors, to
        // the top and out of it; and one that stops in the middle.
        std::vector<Lane> ripple(n, kLimbBase - 1);
        if (n > 0)
            ripple[0] = 2 * kLimbBase - 1;
        check(ripple, "a carry through every lane");
        if (n > 2)
            ripple[n / 2] = 5;
        check(ripple, "a carry that stops");
        // Remainders of 10^9 - 4 and quotients of 2 to 4: a lane becomes 10^9 - 2, 10^9 - 1 or
        // 10^9 only once the quotient below is added, and carries or passes a carry on.
        std::vector<Lane> made(n);
        for (std::size_t i = 0; i < n; ++i)
            made[i] = (kLimbBase - 4) + Lane{kLimbBase} * (2 + random() % 3);
        check(made, "lanes that reach 10^9 - 1 with the quotient below");
    }
}

TEST_P(WideKernels, SumTheTenPowersAsTheBaseline)
{
    std::mt19937 random(14);
    for (const std::int32_t k : {1, 2, 3, 9, 10, 39, 61, 100, 150, 180, 220, 380, 1000, 3000}) {
        const DigitPowerTable powers(k, 1);
        for (int round = 0; round < 40; ++round) {
            DigitCounts counts{};
            // Every digit, a few digits, one digit only, up to 32767 in all; then counts far
            // beyond what the wide carry takes.
            const int kind = round % 4;
            for (std::size_t d = 0; d < 10; ++d) {
                if (kind == 0 || (kind == 1 && random() % 3 == 0) || (kind == 2 && d == static_cast<std::size_t>(1 + round % 9)))
                    counts[d] = static_cast<std::uint32_t>(random() % 3641);
                if (kind == 3)
                    counts[d] = static_cast<std::uint32_t>(random() % 2000000000);
            }
            std::vector<Lane> wideLanes(powers.width()), plainLanes(powers.width());
            for (std::size_t i = 0; i < wideLanes.size(); ++i)
                wideLanes[i] = plainLanes[i] = random();
            powers.accumulate(wideLanes, counts, isa());
            powers.accumulate(plainLanes, counts, Isa::Baseline);
            ASSERT_EQ(wideLanes, plainLanes) << "k = " << k << ", round " << round;
            if (kind == 3)
                continue; // such sums need more limbs than the table's headroom gives
            Natural wide(powers.width()), plain(powers.width());
            powers.sum(wide, counts, isa());
            powers.sum(plain, counts, Isa::Baseline);
            ASSERT_EQ(wide, plain) << "k = " << k << ", round " << round;
            ASSERT_EQ(powers.sumCountingDigits(wide, counts, isa()), digitCounts(plain, Isa::Baseline)) << "k = " << k;
            ASSERT_EQ(wide, plain) << "k = " << k << ", round " << round;
        }
    }
}

TEST_P(WideKernels, IterateAsTheBaseline)
{
    // Chained steps, as a search makes them: each image's counts give the next image.
    for (const std::int32_t k : {3, 18, 220, 380, 3000}) {
        const DigitPowerMap wide(k, isa());
        const DigitPowerMap plain(k, Isa::Baseline);
        Natural a(wide.imageWidth()), b(plain.imageWidth());
        DigitCounts wideCounts = wide.countsOf(std::string_view("3"));
        DigitCounts plainCounts = wideCounts;
        for (int step = 0; step < 200; ++step) {
            ASSERT_TRUE(wide.image(DigitCounts(wideCounts), a, wideCounts));
            ASSERT_TRUE(plain.image(DigitCounts(plainCounts), b, plainCounts));
            ASSERT_EQ(a, b) << "k = " << k << ", step " << step;
            ASSERT_EQ(wideCounts, plainCounts) << "k = " << k << ", step " << step;
        }
    }
}

TEST_P(WideKernels, MapTextsAsTheBaseline)
{
    std::mt19937 random(15);
    for (const std::int32_t k : {1, 3, 11, 39, 100, 1000}) {
        const DigitPowerMap wide(k, isa());
        const DigitPowerMap plain(k, Isa::Baseline);
        for (int round = 0; round < 30; ++round) {
            const std::string p = randomDigits(random, random() % (round < 25 ? 2000 : 32768), 1 + round % 10);
            ASSERT_EQ(wide(p), plain(p)) << "k = " << k << ", length " << p.size();
        }
        EXPECT_EQ(wide("0"), "0");
        EXPECT_EQ(wide(""), "0");
    }
}

TEST_P(WideKernels, SumTheTenPowersWithTheMostDigitsAsTheBaseline)
{
    // Sums of up to 2^21 digits: their lanes come near 2^51, the quotients of the lanes by 10^9
    // are large, and a limb often needs the exact carry (a remainder within the quotient below
    // of 10^9). Just below 2^21 digits and at it, where the wide step leaves them to the carry.
    std::mt19937 random(16);
    for (const std::int32_t k : {70, 220, 1000, 3000}) {
        const DigitPowerTable powers(k, 1);
        for (int round = 0; round < 200; ++round) {
            const std::uint32_t total = (std::uint32_t{1} << 21) - (round % 3 == 0 ? 0 : 1 + random() % 1000);
            DigitCounts counts{};
            std::uint32_t left = total;
            for (std::size_t d = 9; d > 1; --d) {
                counts[d] = static_cast<std::uint32_t>(random() % (left / 4 + 1));
                left -= counts[d];
            }
            counts[1] = left;
            Natural wide(powers.width()), plain(powers.width());
            powers.sum(plain, counts, Isa::Baseline);
            ASSERT_EQ(powers.sumCountingDigits(wide, counts, isa()), digitCounts(plain, Isa::Baseline))
                << "k = " << k << ", round " << round;
            ASSERT_EQ(wide, plain) << "k = " << k << ", round " << round;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Isas, WideKernels, testing::Values(Isa::Avx2, Isa::Avx512),
                         [](const auto& info) { return info.param == Isa::Avx2 ? std::string("Avx2") : std::string("Avx512"); });

} // namespace
