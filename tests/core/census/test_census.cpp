#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "arith/digitpower.h"
#include "models/literaldecimal.h"
#include "models/censusmodel.h"
#include "common/taskpool.h"
#include "census/census.h"
#include "census/censusmap.h"
#include "census/rankcursor.h"
#include "census/censusshape.h"
#include "narcissistic/narcissisticsearch.h"

using namespace velorin;

namespace {

using Census = std::vector<std::vector<std::string>>;

TEST(Census, KnownCyclesOfTheFirstPowers)
{
    const struct {
        int k;
        Census cycles;
    } cases[] = {
        {1, {{"1"}, {"2"}, {"3"}, {"4"}, {"5"}, {"6"}, {"7"}, {"8"}, {"9"}}},
        {2, {{"1"}, {"4", "16", "37", "58", "89", "145", "42", "20"}}},
        {3,
         {{"1"},
          {"55", "250", "133"},
          {"136", "244"},
          {"153"},
          {"160", "217", "352"},
          {"370"},
          {"371"},
          {"407"},
          {"919", "1459"}}},
        {4,
         {{"1"},
          {"1138", "4179", "9219", "13139", "6725", "4338", "4514"},
          {"1634"},
          {"2178", "6514"},
          {"8208"},
          {"9474"}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(censusOfCycles(c.k, machineThreads()), c.cycles) << "k = " << c.k;
}

TEST(Census, AgreesWithThePlainModel)
{
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(censusOfCycles(k, machineThreads()), test::plainCensusOfCycles(k)) << "k = " << k;
}

// Walks that enter one cycle at once from different places, on many threads: the census must
// not lose a cycle nor keep one twice. (It takes fewer threads than asked beyond the machine's,
// and for the small powers: k = 12 three at most, k = 14 nine.)
TEST(Census, SameCensusWhateverTheThreadCount)
{
    for (const int k : {9, 12, 14}) {
        const Census plain = test::plainCensusOfCycles(k);
        for (const unsigned threads : {1u, 2u, 5u, 16u, 64u})
            EXPECT_EQ(censusOfCycles(k, threads), plain) << "k = " << k << " on " << threads << " threads";
    }
    const Census alone = censusOfCycles(18, 1);
    for (const unsigned threads : {2u, 16u, 64u})
        EXPECT_EQ(censusOfCycles(18, threads), alone) << "k = 18 on " << threads << " threads";
}

// Beyond the plain census's reach, against T_k of the decimal arithmetic and the search of the
// narcissistic numbers, both of their own: every cycle goes round under T_k from its smallest
// member, the cycles come in order, and every narcissistic number of order k is a cycle of one.
TEST(Census, CyclesOfALargerPowerGoRoundUnderTk)
{
    constexpr int k = 23;
    const DigitPowerMap tk(k);
    const auto less = [](const std::string& a, const std::string& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    };
    const Census census = censusOfCycles(k, machineThreads());
    std::set<std::string> fixedPoints;
    for (std::size_t c = 0; c < census.size(); ++c) {
        const auto& cycle = census[c];
        ASSERT_FALSE(cycle.empty());
        for (std::size_t i = 0; i < cycle.size(); ++i) {
            EXPECT_EQ(tk(cycle[i]), cycle[(i + 1) % cycle.size()]) << "cycle " << c << ", member " << i;
            EXPECT_TRUE(i == 0 || less(cycle[0], cycle[i])) << "cycle " << c << ", member " << i;
        }
        EXPECT_TRUE(c == 0 || less(census[c - 1][0], cycle[0])) << "cycle " << c;
        if (cycle.size() == 1)
            fixedPoints.insert(cycle[0]);
    }
    const std::vector<std::string> narcissistic = narcissisticNumbers(k, 1);
    ASSERT_EQ(narcissistic.size(), 5u);
    for (const std::string& n : narcissistic)
        EXPECT_EQ(fixedPoints.count(n), 1u) << n;
}

TEST(Census, RefusesPowersOutsideOneTo70NoThreadAndTooLittleMemory)
{
    for (const int k : {-1, 0, 71, 1000}) {
        EXPECT_THROW(censusOfCycles(k, 1), std::invalid_argument) << "k = " << k;
        EXPECT_THROW(censusPlan(k, 1, 1u << 30), std::invalid_argument) << "k = " << k;
    }
    EXPECT_THROW(censusOfCycles(3, 0), std::invalid_argument);
    const CensusPlan plan = censusPlan(12, 1, 0);
    EXPECT_EQ(plan.passes, 0u);
    EXPECT_THROW(censusOfCycles(12, 1, plan.leastBytes - 1), std::invalid_argument);
    EXPECT_NO_THROW(censusOfCycles(12, 1, plan.leastBytes));
}

// The budgets that the census is asked for: k = 60 whole within 8 GB, k = 70 in slices within it,
// and the smallest budget of each power runs it in 64 passes at most.
TEST(Census, PlansItsMarksWithinTheMemoryGiven)
{
    constexpr std::uint64_t kEightGigabytes = 8'000'000'000;
    const CensusPlan sixty = censusPlan(60, 15, kEightGigabytes);
    EXPECT_EQ(sixty.multisets, 56672074888u); // C(69, 9)
    EXPECT_EQ(sixty.markBytes, 7084009368u);  // a bit per multiset, in whole words
    EXPECT_EQ(sixty.passes, 1u);
    EXPECT_EQ(sixty.sliceRanks, sixty.multisets);
    EXPECT_LT(sixty.bytes(), kEightGigabytes);

    const CensusPlan seventy = censusPlan(70, 15, kEightGigabytes);
    EXPECT_EQ(seventy.multisets, 182364632450u); // C(78, 9)
    EXPECT_EQ(seventy.passes, 3u);
    EXPECT_LE(seventy.bytes(), kEightGigabytes);
    EXPECT_GE(seventy.passes * seventy.sliceRanks, seventy.multisets);
    EXPECT_EQ(seventy.sliceRanks % 64, 0u);

    for (const int k : {1, 12, 38, 60, 70}) {
        const CensusPlan least = censusPlan(k, 4, censusPlan(k, 4, 0).leastBytes);
        EXPECT_GE(least.passes, 1u) << "k = " << k;
        EXPECT_LE(least.passes, kMostCensusPasses) << "k = " << k;
        EXPECT_LE(least.bytes(), least.leastBytes) << "k = " << k;
        EXPECT_EQ(censusPlan(k, 4, least.leastBytes - 1).passes, 0u) << "k = " << k;
    }
}

// The marks in slices, one pass each, down to the smallest budget: the same census as whole,
// on one thread and on many, for slices that end inside a word's worth of ranks or not.
TEST(Census, SlicesOfTheMarksGiveTheSameCensus)
{
    for (const int k : {5, 9, 14}) {
        const Census whole = censusOfCycles(k, machineThreads());
        for (const unsigned threads : {1u, machineThreads()}) {
            // What a census holds beside its marks depends on its threads.
            const CensusPlan least = censusPlan(k, threads, 0);
            for (const std::uint64_t parts : {2u, 3u, 7u, 64u}) {
                if (k == 14 && (parts == 2 || parts == 7 || (threads == 1 && parts == 64)))
                    continue; // a pass costs a whole census: the largest power in a few only
                const std::uint64_t memory = least.fixedBytes + (least.markBytes / 8 + parts - 1) / parts * 8;
                const CensusPlan plan = censusPlan(k, threads, memory);
                EXPECT_GE(plan.passes, 2u) << "k = " << k;
                EXPECT_LE(plan.passes, parts) << "k = " << k;
                EXPECT_EQ(censusOfCycles(k, threads, memory), whole)
                    << "k = " << k << " in " << plan.passes << " passes on " << threads << " threads";
            }
        }
    }
}

TEST(Census, ReportsProgressFromOneThreadAtATimeUpToTheTotal)
{
    std::atomic<int> inside{0};
    std::atomic<bool> overlapped{false};
    std::vector<CensusProgress> reports;
    const Census census = censusOfCycles(16, 16, [&](CensusProgress progress) {
        if (inside.fetch_add(1) != 0)
            overlapped = true;
        reports.push_back(progress);
        inside.fetch_sub(1);
    });
    EXPECT_EQ(census, censusOfCycles(16, 1));
    EXPECT_FALSE(overlapped.load());
    ASSERT_GE(reports.size(), 20u);
    EXPECT_LE(reports.size(), 300u);
    EXPECT_EQ(reports.front().done, 0u);
    EXPECT_EQ(reports.back().done, reports.back().total);
    for (std::size_t i = 1; i < reports.size(); ++i) {
        EXPECT_EQ(reports[i].total, reports.front().total);
        EXPECT_GE(reports[i].done, reports[i - 1].done) << "report " << i;
    }
}

TEST(Census, AnExceptionFromTheProgressEndsTheCensus)
{
    for (const unsigned threads : {1u, 8u}) {
        EXPECT_THROW(censusOfCycles(14, threads,
                                    [](CensusProgress progress) {
                                        if (progress.done > 0)
                                            throw std::runtime_error("stop");
                                    }),
                     std::runtime_error)
            << threads;
    }
}

// The map's tables against plain integer arithmetic, at the largest power and place count, where
// the limbs carry most: random multisets, and the extremes of the ranks.
class CensusMapTest : public ::testing::Test {
protected:
    static constexpr int kPlaces = detail::NarrowShape::kMaxPlaces;
    const detail::CensusMap<detail::NarrowShape> map{detail::NarrowShape::kMaxPower, kPlaces};
    std::mt19937_64 random{38};

    // A multiset as counts of each digit, drawn from a random number of each count's share.
    std::array<int, 10> randomCounts()
    {
        std::array<int, 10> counts{};
        for (int place = 0; place < kPlaces; ++place)
            ++counts[random() % (random() % 2 == 0 ? 10 : 3)];
        return counts;
    }

    static std::uint64_t tallyOf(const std::array<int, 10>& counts)
    {
        std::uint64_t tally = 0;
        int atLeast = 0;
        for (int j = 0; j < 9; ++j) {
            atLeast += counts[static_cast<std::size_t>(9 - j)];
            tally |= static_cast<std::uint64_t>(atLeast) << (6 * j);
        }
        return tally;
    }

    static std::array<int, 10> countsOf(test::ModelValue v)
    {
        std::array<int, 10> counts{};
        int digits = 0;
        for (; v != 0; v /= 10, ++digits)
            ++counts[static_cast<std::size_t>(v % 10)];
        counts[0] += kPlaces - digits;
        return counts;
    }
};

TEST_F(CensusMapTest, ImagesAndTalliesAgreeWithPlainArithmetic)
{
    constexpr int k = detail::NarrowShape::kMaxPower;
    test::ModelValue nine = 1;
    for (int i = 0; i < k; ++i)
        nine *= 9;
    for (int n = 0; n < 20000; ++n) {
        std::array<int, 10> counts = randomCounts();
        if (n == 0)
            counts = {0, 0, 0, 0, 0, 0, 0, 0, 0, kPlaces}; // the largest image, 38 · 9^38
        test::ModelValue image = 0;
        for (int d = 1; d <= 9; ++d) {
            test::ModelValue power = 1;
            for (int i = 0; i < k; ++i)
                power *= static_cast<test::ModelValue>(d);
            image += static_cast<test::ModelValue>(counts[static_cast<std::size_t>(d)]) * power;
        }
        const auto sum = map.image(tallyOf(counts));
        ASSERT_EQ(sum.text(), test::modelText(image)) << n;
        ASSERT_EQ(map.tally(sum), tallyOf(countsOf(image))) << n;
    }
    EXPECT_EQ(map.image(tallyOf({0, 0, 0, 0, 0, 0, 0, 0, 0, kPlaces})).text(),
              test::modelText(static_cast<test::ModelValue>(kPlaces) * nine));
}

TEST_F(CensusMapTest, RanksRunOverEveryMultisetAndBack)
{
    // From 0 for the all-zero multiset to C(47, 9) − 1 for 38 nines.
    EXPECT_EQ(map.multisetCount(), 1362649145u);
    EXPECT_EQ(map.rank(tallyOf({kPlaces, 0, 0, 0, 0, 0, 0, 0, 0, 0})), 0u);
    EXPECT_EQ(map.rank(tallyOf({0, 0, 0, 0, 0, 0, 0, 0, 0, kPlaces})), map.multisetCount() - 1);
    EXPECT_EQ(detail::RankCursor(map).at(map.multisetCount() - 1).tally, tallyOf({0, 0, 0, 0, 0, 0, 0, 0, 0, kPlaces}));

    std::vector<std::uint32_t> ranks{0, 1, 2, map.multisetCount() - 2, map.multisetCount() - 1};
    for (int n = 0; n < 20000; ++n)
        ranks.push_back(map.rank(tallyOf(randomCounts())));
    for (int n = 0; n < 20000; ++n)
        ranks.push_back(static_cast<std::uint32_t>(random() % map.multisetCount()));
    std::sort(ranks.begin(), ranks.end());
    // Ranks close together and far apart, as the walks read them, and each one alone.
    detail::RankCursor cursor(map);
    for (const std::uint32_t rank : ranks) {
        const auto [tally, image] = cursor.at(rank);
        ASSERT_EQ(map.rank(tally), rank);
        ASSERT_EQ(tally, detail::RankCursor(map).at(rank).tally);
        ASSERT_EQ(image, map.image(tally));
    }
}

TEST_F(CensusMapTest, RanksOfFewPlacesAreOneToOne)
{
    // Every multiset of five places, by its counts: C(14, 9) = 2002 ranks, each once.
    const detail::CensusMap<detail::NarrowShape> small(3, 5);
    std::vector<int> seen(small.multisetCount());
    std::array<int, 10> counts{};
    const auto each = [&](auto& self, int digit, int left) -> void {
        if (digit == 0) {
            counts[0] = left;
            const std::uint32_t rank = small.rank(tallyOf(counts));
            ASSERT_LT(rank, seen.size());
            ++seen[rank];
            return;
        }
        for (int c = 0; c <= left; ++c) {
            counts[static_cast<std::size_t>(digit)] = c;
            self(self, digit - 1, left - c);
        }
    };
    each(each, 9, 5);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), 2002);
}

// Past 38 the sums outgrow 128 bits: the maps of four and five limbs against the literal decimal
// arithmetic, at D · 9^k, the largest image, where the powers 39, 50 and 60 and the last of each
// shape fill their limbs, and at random multisets; their ranks there and back.
template <typename Shape>
void checkWideMap(int k, int places, std::mt19937_64& random)
{
    SCOPED_TRACE("k = " + std::to_string(k));
    const detail::CensusMap<Shape> map(k, places);
    const auto tallyOf = [&](const std::string& digits) {
        std::array<int, 10> counts{};
        for (const char c : digits)
            ++counts[static_cast<std::size_t>(c - '0')];
        std::uint64_t tally = 0;
        int atLeast = 0;
        for (int j = 0; j < 9; ++j) {
            atLeast += counts[static_cast<std::size_t>(9 - j)];
            tally |= static_cast<std::uint64_t>(atLeast) << (Shape::kFieldBits * j);
        }
        return tally;
    };
    std::array<std::string, 10> powers;
    for (int d = 0; d <= 9; ++d)
        powers[static_cast<std::size_t>(d)] = PuisCalcul(std::to_string(d), k);
    // Σ count · d^k by columns, without its leading zeros.
    const auto literalImage = [&](const std::string& digits) {
        std::array<std::int32_t, 10> counts{};
        for (const char c : digits)
            ++counts[static_cast<std::size_t>(c - '0')];
        std::string sum = "0";
        for (std::size_t d = 1; d <= 9; ++d) {
            if (counts[d] != 0)
                sum = Plusplus(sum, MulCalcul(powers[d], counts[d]));
        }
        const std::size_t first = sum.find_first_not_of('0');
        return first == std::string::npos ? std::string("0") : sum.substr(first);
    };

    const std::string nines(static_cast<std::size_t>(places), '9');
    std::vector<std::string> multisets{nines, std::string(static_cast<std::size_t>(places), '0'), "9", "1"};
    for (int n = 0; n < 300; ++n) {
        std::string digits;
        const unsigned spread = random() % 2 == 0 ? 10 : 3; // all digits, or mostly the nines
        for (int place = 0; place < places; ++place)
            digits += static_cast<char>('9' - random() % spread);
        multisets.push_back(digits);
    }
    for (const std::string& digits : multisets) {
        const auto image = map.image(tallyOf(digits));
        const std::string expected = literalImage(digits);
        ASSERT_EQ(image.text(), expected) << digits;
        ASSERT_EQ(map.tally(image), tallyOf(expected)) << digits;
    }
    EXPECT_EQ(map.image(tallyOf(nines)).text().size(), static_cast<std::size_t>(places)); // D · 9^k has D digits

    EXPECT_EQ(map.rank(tallyOf("0")), 0u);
    EXPECT_EQ(map.rank(tallyOf(nines)), map.multisetCount() - 1);
    std::vector<typename Shape::Rank> ranks{0, 1, map.multisetCount() - 2, map.multisetCount() - 1};
    for (std::size_t n = 4; n < multisets.size(); ++n)
        ranks.push_back(map.rank(tallyOf(multisets[n])));
    for (int n = 0; n < 2000; ++n)
        ranks.push_back(static_cast<typename Shape::Rank>(random() % map.multisetCount()));
    std::sort(ranks.begin(), ranks.end());
    detail::RankCursor<Shape> cursor(map);
    for (const auto rank : ranks) {
        const auto [tally, image] = cursor.at(rank);
        ASSERT_EQ(map.rank(tally), rank);
        ASSERT_EQ(image, map.image(tally));
    }
}

TEST(CensusWideMap, SumsPast128BitsAgreeWithTheLiteralArithmetic)
{
    std::mt19937_64 random(60);
    // D = k from 39 to 60, then 63 at k = 64 (the last of four limbs and six-bit fields).
    for (const int k : {39, 50, 60})
        checkWideMap<detail::WideShape>(k, k, random);
    checkWideMap<detail::WideShape>(64, 63, random);
    checkWideMap<detail::WidestShape>(65, 64, random);
    checkWideMap<detail::WidestShape>(70, 69, random);
}

// A carry out of the lowest limb that ripples through every limb above, and the borrow back.
template <std::size_t Limbs>
void checkCarryThroughEveryLimb()
{
    using Sum = detail::CensusSum<Limbs>;
    constexpr int kDigits = 16 * static_cast<int>(Limbs) - 1;
    const Sum power = Sum::multiple(1, 10, kDigits); // 1 and then zeros to the top limb
    const Sum one = Sum::multiple(1, 1, 0);
    const Sum nines = power - one;
    EXPECT_EQ(nines.text(), std::string(kDigits, '9'));
    EXPECT_EQ((nines + one).text(), "1" + std::string(kDigits, '0'));
    EXPECT_EQ(nines + one, power);
    EXPECT_TRUE(nines < power);
    EXPECT_FALSE(power < nines);
    EXPECT_EQ(Sum().text(), "0");
}

TEST(CensusWideMap, ACarryRunsThroughEveryLimb)
{
    checkCarryThroughEveryLimb<3>();
    checkCarryThroughEveryLimb<4>();
    checkCarryThroughEveryLimb<5>();
}

} // namespace
