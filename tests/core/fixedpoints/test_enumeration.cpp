/*
 * Checks the enumeration of digit multisets, each written once as a string of digits 1 to 9 that
 * never rise, such as 531. forEachCandidate walks one size from all ones to all nines, while
 * subtrees cuts a range of sizes into parts that boucle runs one by one, reporting each digit to a
 * visitor. The visitor here rebuilds the strings, so that the parts joined in order can be
 * compared with the whole walk.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "fixedpoints/enumeration.h"

using namespace velorin;

namespace {

TEST(Boucle, EverySizeGivesItsCountFromOnesToNines)
{
    // Indexed by size and ending at 12, so a larger kLastSize would need more entries. Each count
    // from size 2 on is C(n + 8, 8): 45 for size 2, 125970 for size 12.
    const std::int64_t counts[] = {0, 0, 45, 165, 495, 1287, 3003, 6435, 12870, 24310, 43758, 75582, 125970};
    std::int64_t total = 0;
    for (int n = kFirstSize; n <= kLastSize; ++n) {
        std::int64_t seen = 0;
        std::string first;
        std::string last;
        std::string previous;
        bool ordered = true;
        bool wellFormed = true;
        forEachCandidate(n, [&](std::string_view candidate) {
            const std::string text(candidate);
            if (seen++ == 0)
                first = text;
            last = text;
            ordered = ordered && (previous.empty() || previous < text);
            for (std::size_t i = 0; i < text.size(); ++i)
                wellFormed = wellFormed && text[i] >= '1' && text[i] <= '9' && (i == 0 || text[i] <= text[i - 1]);
            previous = text;
        });
        EXPECT_EQ(seen, counts[n]) << n;
        EXPECT_EQ(candidateCount(n), counts[n]) << n;
        EXPECT_EQ(first, std::string(static_cast<std::size_t>(n), '1')) << n;
        EXPECT_EQ(last, std::string(static_cast<std::size_t>(n), '9')) << n;
        // Same length, so text order is numeric order: increasing, hence each multiset once.
        EXPECT_TRUE(ordered) << n;
        EXPECT_TRUE(wellFormed) << n;
        total += seen;
    }
    EXPECT_EQ(total, 293920);
}

TEST(Boucle, SizeTwoInTheOrderOfTheNestedLoops)
{
    std::vector<std::string> candidates;
    forEachCandidate(2, [&](std::string_view c) { candidates.emplace_back(c); });
    ASSERT_EQ(candidates.size(), 45u);
    EXPECT_EQ(std::vector<std::string>(candidates.begin(), candidates.begin() + 7),
              (std::vector<std::string>{"11", "21", "22", "31", "32", "33", "41"}));
    EXPECT_EQ(candidates.back(), "99");
}

TEST(Boucle, CoversEveryMultisetOfThreeDigits)
{
    // Every number of three nonzero digits, sorted down, is a candidate of size 3.
    std::set<std::string> expected;
    for (int n = 111; n <= 999; ++n) {
        std::string digits = std::to_string(n);
        if (digits.find('0') != std::string::npos)
            continue;
        // Sorting through reverse iterators puts the largest digit first, so 135, 153 and 315 all
        // become 531, which the set keeps once.
        std::sort(digits.rbegin(), digits.rend());
        expected.insert(digits);
    }
    std::set<std::string> seen;
    forEachCandidate(3, [&](std::string_view c) { seen.emplace(c); });
    EXPECT_EQ(seen, expected);
}

// The subtrees that the threads share: run one after the other, they give every candidate of
// every size in the order of boucle, each no larger than asked unless it is a last level.
TEST(Boucle, SubtreesRunInTurnAreTheWholeEnumeration)
{
    std::vector<std::string> whole;
    for (int n = kFirstSize; n <= kLastSize; ++n)
        forEachCandidate(n, [&](std::string_view c) { whole.emplace_back(c); });
    for (const std::int64_t most : {std::int64_t{1}, std::int64_t{9}, std::int64_t{100}, std::int64_t{20000}, std::int64_t{1} << 40}) {
        struct TextVisitor {
            std::string text;
            std::vector<std::string>& into;
            void enter(int level, int d)
            {
                // Cutting the text back to level drops the digits of the branch just left: after
                // 22, entering 3 at level 0 leaves just 3. Each part starts with an empty text, so
                // boucle has to report the digits above the subtree too.
                text.resize(static_cast<std::size_t>(level));
                text += static_cast<char>('0' + d);
            }
            void leaf(int level, int d)
            {
                enter(level, d);
                into.push_back(text);
            }
        };
        std::vector<std::string> joined;
        const std::vector<Subtree> parts = subtrees(kFirstSize, kLastSize, most);
        for (const Subtree& part : parts) {
            std::vector<std::string> own;
            TextVisitor visitor{"", own};
            boucle(part, visitor);
            ASSERT_FALSE(own.empty()) << most;
            // A subtree with only its last digit open may exceed the limit, since no level is left
            // to split; it has at most nine leaves.
            EXPECT_TRUE(static_cast<std::int64_t>(own.size()) <= most || part.levels + 1 == part.size) << most;
            EXPECT_LT(part.levels, part.size);
            joined.insert(joined.end(), own.begin(), own.end());
        }
        EXPECT_EQ(joined, whole) << most;
        // 125970 is the count of the largest size, 12, so from there on each size stays whole.
        if (most >= 125970) {
            EXPECT_EQ(parts.size(), static_cast<std::size_t>(kLastSize - kFirstSize + 1)) << "one subtree per size";
        }
    }
}

} // namespace
