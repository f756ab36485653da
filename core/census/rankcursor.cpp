#include "census/rankcursor.h"

namespace velorin::detail {

template <typename Shape>
void RankCursor<Shape>::findBlock(Rank rank)
{
    // From the highest field down, a position stays while its next one does not fit in what the
    // fields above leave: close ranks differ only in their lowest fields. Below the first that
    // moves, each is searched afresh.
    bool same = m_blockSize != 0;
    int limit = m_map.places() + 9;
    for (int j = 8; j >= 3; --j) {
        const auto at = static_cast<std::size_t>(j - 3);
        const Rank rest = rank - m_above[at + 1];
        int& p = m_positions[at];
        if (!same || m_map.binomial(p + 1, j + 1) <= rest || m_map.binomial(p, j + 1) > rest) {
            same = false;
            p = largestPosition(m_map, j, rest, limit);
        }
        m_above[at] = m_above[at + 1] + m_map.binomial(p, j + 1);
        limit = p;
    }
    std::uint64_t tally = 0;
    std::array<std::uint64_t, Sum::kLimbs> limbs{};
    for (int j = 8; j >= 3; --j) {
        const int field = m_positions[static_cast<std::size_t>(j - 3)] - j;
        tally |= static_cast<std::uint64_t>(field) << (Shape::kFieldBits * j);
        for (std::size_t i = 0; i < Sum::kLimbs; ++i)
            limbs[i] += m_map.fieldTerm(j, field).limbs[i];
    }
    m_blockStart = m_above[0];
    m_blockSize = m_map.binomial(limit, 3);
    m_blockTally = tally;
    m_blockImage = Sum::carried(limbs);
}

template class RankCursor<NarrowShape>;
template class RankCursor<WideShape>;
template class RankCursor<WidestShape>;

} // namespace velorin::detail
