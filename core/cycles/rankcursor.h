#pragma once

#include <cstdint>

#include "cycles/censusmap.h"

namespace velorin::detail {

// The tallies of ranks that come close to each other, as the scans of the census read them: the
// three lowest fields of a rank come from one table, since the combinatorial number system reads
// them from what is left below C(p_3, 3), the same way whatever the fields above; those change
// only at the end of their block of ranks.
class RankCursor {
public:
    explicit RankCursor(const CensusMap& map) : m_map(map) {}

    std::uint64_t tallyOf(std::uint32_t rank)
    {
        if (rank - m_blockStart >= m_blockSize)
            findBlock(rank);
        return m_blockTally | m_map.lowTally(rank - m_blockStart);
    }

private:
    void findBlock(std::uint32_t rank);

    const CensusMap& m_map;
    std::uint32_t m_blockStart = 0;
    std::uint32_t m_blockSize = 0;  // the ranks that share the fields 3 to 8 of m_blockTally
    std::uint64_t m_blockTally = 0; // fields 3 to 8
};

} // namespace velorin::detail
