#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The digit-multiset enumerations boucle2 … boucle12, as one boucle(N). Each produces every
// multiset of N digits from 1 to 9 exactly once, as the digits d1 ≥ d2 ≥ … ≥ dN of nested loops:
// d1 runs from 1 to 9, each deeper level from 1 up to the level above. So one size comes in
// increasing numeric order ("11", "21", "22", "31", … "99"), and there are C(N + 8, 8) of them.
namespace velorin {

inline constexpr int kFirstSize = 2;
inline constexpr int kLastSize = 12;

// C(places + above - 1, above - 1): the non-increasing strings of `places` digits from 1 to above.
constexpr std::int64_t candidatesBelow(int places, int above)
{
    std::int64_t count = 1;
    for (int i = 1; i < above; ++i)
        count = count * (places + i) / i;
    return count;
}

// C(n + 8, 8): 45 for n = 2, … 125970 for n = 12.
constexpr std::int64_t candidateCount(int n) { return candidatesBelow(n, 9); }

namespace detail {

// The levels from `level` on, the one above having taken the digit `above`. The last three run
// as loops written out here, where a search spends its time: left to recursive calls, what the
// compiler makes of them varies, and the calls cost as much as the visits.
template <typename Visitor>
void descend(int level, int n, int above, Visitor& visitor)
{
    switch (n - level) {
    case 1:
        for (int d = 1; d <= above; ++d)
            visitor.leaf(level, d);
        return;
    case 2:
        for (int d = 1; d <= above; ++d) {
            visitor.enter(level, d);
            for (int e = 1; e <= d; ++e)
                visitor.leaf(level + 1, e);
        }
        return;
    case 3:
        for (int d = 1; d <= above; ++d) {
            visitor.enter(level, d);
            for (int e = 1; e <= d; ++e) {
                visitor.enter(level + 1, e);
                for (int f = 1; f <= e; ++f)
                    visitor.leaf(level + 2, f);
            }
        }
        return;
    default:
        for (int d = 1; d <= above; ++d) {
            visitor.enter(level, d);
            descend(level + 1, n, d, visitor);
        }
    }
}

} // namespace detail

// Runs the enumeration of size n (n >= 1). The visitor sees each choice as it is made, so that it
// can build whatever it keeps per level incrementally: enter(level, d) when level (0 for d1)
// takes the digit d and deeper levels follow, leaf(level, d) when the deepest level takes d and
// the candidate is complete.
template <typename Visitor>
void boucle(int n, Visitor& visitor)
{
    if (n >= 1)
        detail::descend(0, n, 9, visitor);
}

// A part of the enumeration of size n: the candidates whose first `levels` digits are the given
// ones (levels below n, so that at least the last digit is left to run).
struct Subtree {
    int size = 0;
    int levels = 0;
    std::array<std::uint8_t, kLastSize> digits{};
};

// The candidates of a subtree: the non-increasing strings of its free levels below the digit of
// its last fixed level.
constexpr std::int64_t candidatesIn(const Subtree& subtree)
{
    const int above = subtree.levels == 0 ? 9 : subtree.digits[static_cast<std::size_t>(subtree.levels - 1)];
    return candidatesBelow(subtree.size - subtree.levels, above);
}

// Runs the candidates of a subtree, as boucle(subtree.size, visitor) runs them (the fixed levels
// entered first): the subtrees of subtrees() run one after the other run the same as boucle
// does on every size in turn.
template <typename Visitor>
void boucle(const Subtree& subtree, Visitor& visitor)
{
    int above = 9;
    for (int level = 0; level < subtree.levels; ++level) {
        above = subtree.digits[static_cast<std::size_t>(level)];
        visitor.enter(level, above);
    }
    detail::descend(subtree.levels, subtree.size, above, visitor);
}

// The enumerations of sizes firstSize to lastSize (at most kLastSize) cut into subtrees of at
// most `most` candidates each where the cut allows (a last level has up to 9), in the order of
// the candidates: the subtree of a level is cut into one per digit only while it is too large.
std::vector<Subtree> subtrees(int firstSize, int lastSize, std::int64_t most);

// The candidates of size n as texts, for what needs them written out: the literal candidate test
// and the tests of the enumeration. candidate(text) is called once per candidate.
template <typename Function>
void forEachCandidate(int n, Function candidate)
{
    struct TextVisitor {
        std::string text;
        Function& candidate;
        void enter(int level, int d) { text[static_cast<std::size_t>(level)] = static_cast<char>('0' + d); }
        void leaf(int level, int d)
        {
            enter(level, d);
            candidate(std::string_view(text));
        }
    } visitor{std::string(static_cast<std::size_t>(n > 0 ? n : 0), '0'), candidate};
    boucle(n, visitor);
}

} // namespace velorin
