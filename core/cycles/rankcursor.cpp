/*
 * Splits a rank greedily into its upper six fields, then records the run of ranks sharing them, so
 * that tallyOf decodes again only outside that run.
 */
#include "cycles/rankcursor.h"

namespace velorin::detail {

void RankCursor::findBlock(std::uint32_t rank)
{
    std::uint32_t rest = rank;
    std::uint64_t tally = 0;
    int limit = m_map.places() + 9;
    for (int j = 8; j >= 3; --j) {
        const int p = largestPosition(m_map, j, rest, limit);
        rest -= m_map.binomial(p, j + 1);
        tally |= static_cast<std::uint64_t>(p - j) << (6 * j);
        limit = p;
    }
    // rest is now the offset within the block, below C(p_3, 3).
    m_blockStart = rank - rest;
    m_blockSize = m_map.binomial(limit, 3);
    m_blockTally = tally;
}

} // namespace velorin::detail
