#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "arith/digitpower.h"
#include "models/censusmodel.h"
#include "common/taskpool.h"
#include "census/census.h"
#include "census/censusmap.h"
#include "census/rankcursor.h"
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

TEST(Census, RefusesPowersOutsideOneTo38AndNoThread)
{
    for (const int k : {-1, 0, 39, 1000})
        EXPECT_THROW(censusOfCycles(k, 1), std::invalid_argument) << "k = " << k;
    EXPECT_THROW(censusOfCycles(3, 0), std::invalid_argument);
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
    static constexpr int kPlaces = detail::CensusMap::kMaxPlaces;
    const detail::CensusMap map{kMaxCensusPower, kPlaces};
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
    test::ModelValue nine = 1;
    for (int i = 0; i < kMaxCensusPower; ++i)
        nine *= 9;
    for (int n = 0; n < 20000; ++n) {
        std::array<int, 10> counts = randomCounts();
        if (n == 0)
            counts = {0, 0, 0, 0, 0, 0, 0, 0, 0, kPlaces}; // the largest image, 38 · 9^38
        test::ModelValue image = 0;
        for (int d = 1; d <= 9; ++d) {
            test::ModelValue power = 1;
            for (int i = 0; i < kMaxCensusPower; ++i)
                power *= static_cast<test::ModelValue>(d);
            image += static_cast<test::ModelValue>(counts[static_cast<std::size_t>(d)]) * power;
        }
        const detail::CensusSum sum = map.image(tallyOf(counts));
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
    EXPECT_EQ(map.tallyOfRank(map.multisetCount() - 1), tallyOf({0, 0, 0, 0, 0, 0, 0, 0, 0, kPlaces}));

    std::vector<std::uint32_t> ranks{0, 1, 2, map.multisetCount() - 2, map.multisetCount() - 1};
    for (int n = 0; n < 20000; ++n)
        ranks.push_back(map.rank(tallyOf(randomCounts())));
    for (int n = 0; n < 20000; ++n)
        ranks.push_back(static_cast<std::uint32_t>(random() % map.multisetCount()));
    std::sort(ranks.begin(), ranks.end());
    // Ranks close together and far apart, as the walks read them.
    detail::RankCursor cursor(map);
    for (const std::uint32_t rank : ranks) {
        const auto [tally, image] = cursor.at(rank);
        ASSERT_EQ(map.rank(tally), rank);
        ASSERT_EQ(tally, map.tallyOfRank(rank));
        ASSERT_EQ(image, map.image(tally));
    }
}

TEST_F(CensusMapTest, RanksOfFewPlacesAreOneToOne)
{
    // Every multiset of five places, by its counts: C(14, 9) = 2002 ranks, each once.
    const detail::CensusMap small(3, 5);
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

} // namespace
