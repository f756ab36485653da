/*
 * Cuts the enumerations depth first into pieces that can run separately, keeping candidate order.
 */
#include "fixedpoints/enumeration.h"

namespace velorin {
namespace {

void cut(Subtree& subtree, std::int64_t most, std::vector<Subtree>& into)
{
    const int above = subtree.levels == 0 ? 9 : subtree.digits[static_cast<std::size_t>(subtree.levels - 1)];
    // With one level left the piece is kept whatever its size. For size 3 and most = 50, the whole
    // has 165 candidates and is cut into nine pieces, the largest of 45.
    if (subtree.levels + 1 == subtree.size || candidatesIn(subtree) <= most) {
        into.push_back(subtree);
        return;
    }
    for (int d = 1; d <= above; ++d) {
        subtree.digits[static_cast<std::size_t>(subtree.levels)] = static_cast<std::uint8_t>(d);
        ++subtree.levels;
        cut(subtree, most, into);
        --subtree.levels;
    }
    // Clears the digit so that later pieces hold zeros beyond their fixed levels.
    subtree.digits[static_cast<std::size_t>(subtree.levels)] = 0;
}

} // namespace

std::vector<Subtree> subtrees(int firstSize, int lastSize, std::int64_t most)
{
    std::vector<Subtree> all;
    for (int n = firstSize; n <= lastSize; ++n) {
        Subtree whole;
        whole.size = n;
        cut(whole, most, all);
    }
    return all;
}

} // namespace velorin
