// The invariant search on many threads and in shares: the same numbers whatever the scheduling,
// one order at a time, progress from one thread at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/taskpool.h"
#include "invariants/invariantsearch.h"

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

// The threads take the subtrees in any order, and the shares split them by number alone.
TEST(InvariantSearch, SameInvariantsWhateverTheThreadsAndTheShares)
{
    for (const int k : {11, 25, 38}) {
        const Numbers alone = invariantsOf(k, 1);
        for (const unsigned threads : {2u, machineThreads()})
            EXPECT_EQ(invariantsOf(k, threads), alone) << "k = " << k << " on " << threads << " threads";
        for (const std::uint64_t parts : {1u, 3u, 7u}) {
            Numbers all;
            for (std::uint64_t part = 1; part <= parts; ++part) {
                const Numbers share = invariantsOf(k, part % 2 == 0 ? 1 : machineThreads(), {part, parts});
                all.insert(all.end(), share.begin(), share.end());
            }
            // Disjoint shares: no invariant twice, so sorting alone gives the whole.
            EXPECT_EQ(sortedByValue(all), alone) << "k = " << k << " in " << parts << " parts";
        }
    }
}

// One order at a time, in order, each as invariantsOf() gives it; nothing after a refusal.
TEST(InvariantSearch, DeliversTheOrdersInTurnAndStopsWhenTold)
{
    std::vector<int> orders;
    searchInvariants(1, 30, machineThreads(), {}, [&](int k, Numbers numbers) {
        EXPECT_EQ(numbers, invariantsOf(k, 1)) << "k = " << k;
        orders.push_back(k);
        return true;
    });
    std::vector<int> expected(30);
    for (int k = 1; k <= 30; ++k)
        expected[static_cast<std::size_t>(k - 1)] = k;
    EXPECT_EQ(orders, expected);

    orders.clear();
    searchInvariants(20, 40, machineThreads(), {}, [&](int k, Numbers) {
        orders.push_back(k);
        return k < 23;
    });
    EXPECT_EQ(orders, (std::vector<int>{20, 21, 22, 23}));
}

TEST(InvariantSearch, ReportsProgressFromOneThreadAtATimeUpToTheTotal)
{
    std::mutex lock;
    std::vector<InvariantProgress> calls;
    searchInvariants(30, 45, machineThreads(), {2, 3}, [](int, Numbers) { return true; }, [&](InvariantProgress p) {
        const std::unique_lock held(lock, std::try_to_lock);
        EXPECT_TRUE(held.owns_lock()) << "two progress calls at once";
        calls.push_back(p);
    });
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls.front().done, 0u);
    EXPECT_GT(calls.back().total, 0u);
    EXPECT_EQ(calls.back().done, calls.back().total);
    for (std::size_t i = 1; i < calls.size(); ++i) {
        EXPECT_LE(calls[i - 1].done, calls[i].done);
        EXPECT_EQ(calls[i].total, calls.front().total);
    }
    EXPECT_LE(calls.size(), 102u) << "about one call a hundredth";
}

TEST(InvariantSearch, AnExceptionFromTheSinkEndsTheSearch)
{
    EXPECT_THROW(searchInvariants(1, 60, machineThreads(), {},
                                  [](int k, Numbers) -> bool {
                                      if (k == 3)
                                          throw std::runtime_error("gone");
                                      return true;
                                  }),
                 std::runtime_error);
}

} // namespace
