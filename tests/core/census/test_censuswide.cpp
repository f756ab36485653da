// The census past k = 38, where its sums outgrow 128 bits, against the plain map T_k on the
// number layer's limbs: a few seconds on every core in a normal build, more under the sanitizers.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "census/census.h"
#include "common/taskpool.h"
#include "models/censusmodel.h"

using namespace velorin;

namespace {

// Every cycle goes round under the plain map from its smallest member, the cycles in order; and
// the plain map, followed from numbers of D digits drawn at random (and from D nines), always
// ends in a member of a cycle of the census: a cycle missed would end it elsewhere.
TEST(CensusPast38, CyclesAgreeWithThePlainMapOnLimbs)
{
    using Map = test::PlainWideMap<8>; // 72 digits
    std::mt19937_64 random(39);
    for (const int k : {39, 40, 41}) {
        SCOPED_TRACE("k = " + std::to_string(k));
        const std::vector<std::vector<std::string>> census = censusOfCycles(k, machineThreads());
        const Map tk(k);
        std::vector<Map::Number> members;
        Map::Number previous;
        for (std::size_t c = 0; c < census.size(); ++c) {
            const auto& cycle = census[c];
            ASSERT_FALSE(cycle.empty());
            const Map::Number smallest = Map::of(cycle[0]);
            EXPECT_TRUE(c == 0 || previous < smallest) << "cycle " << c;
            previous = smallest;
            for (std::size_t i = 0; i < cycle.size(); ++i) {
                const Map::Number member = Map::of(cycle[i]);
                EXPECT_EQ(Map::text(member), cycle[i]);
                EXPECT_EQ(Map::text(tk(member)), cycle[(i + 1) % cycle.size()]) << "cycle " << c << ", member " << i;
                EXPECT_TRUE(i == 0 || smallest < member) << "cycle " << c << ", member " << i;
                members.push_back(member);
            }
        }
        std::sort(members.begin(), members.end());
        EXPECT_TRUE(std::adjacent_find(members.begin(), members.end()) == members.end()) << "a member twice";

        // D: the digits of the largest member's bound, k · 9^k has k digits from 39 to 41.
        std::vector<std::string> starts{std::string(static_cast<std::size_t>(k), '9')};
        for (int n = 0; n < 150; ++n) {
            std::string digits;
            for (int place = 0; place < k; ++place)
                digits += static_cast<char>('0' + random() % 10);
            starts.push_back(digits);
        }
        for (const std::string& start : starts) {
            const Map::Number end = test::plainWalk(tk, Map::of(start), members);
            EXPECT_TRUE(std::binary_search(members.begin(), members.end(), end))
                << "from " << start << ": a cycle through " << Map::text(end) << " that the census lacks";
        }
    }
}

} // namespace
