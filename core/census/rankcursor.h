#pragma once

#include <array>
#include <cstdint>

#include "census/censusmap.h"
#include "census/censussum.h"

namespace velorin::detail {

// The multisets of ranks that come close to each other, as the walks of the census read them,
// with their images: the three lowest fields of a rank come from one table, since the
// combinatorial number system reads them from what is left below C(p_3, 3), the same way
// whatever the fields above; those, and their share of the image, change only at the end of
// their block of ranks.
class RankCursor {
public:
    explicit RankCursor(const CensusMap& map) : m_map(map) {}

    struct Multiset {
        std::uint64_t tally = 0;
        CensusSum image; // T_k of it
    };

    Multiset at(std::uint32_t rank)
    {
        if (rank - m_blockStart >= m_blockSize)
            findBlock(rank);
        const std::uint64_t low = m_map.lowTally(rank - m_blockStart);
        std::array<std::uint64_t, 3> limbs = m_blockImage.limbs;
        for (int j = 0; j < 3; ++j) {
            const CensusSum& term = m_map.fieldTerm(j, static_cast<int>(low >> (6 * j) & 63));
            for (std::size_t i = 0; i < 3; ++i)
                limbs[i] += term.limbs[i];
        }
        return {m_blockTally | low, CensusSum::carried(limbs)};
    }

private:
    void findBlock(std::uint32_t rank);

    const CensusMap& m_map;
    std::array<int, 6> m_positions{};       // p_j = field j + j, for j from 3 to 8
    std::array<std::uint32_t, 7> m_above{}; // [j − 3]: the terms of the fields j to 8
    std::uint32_t m_blockStart = 0;
    std::uint32_t m_blockSize = 0;  // the ranks that share the fields 3 to 8 of m_blockTally
    std::uint64_t m_blockTally = 0; // fields 3 to 8
    CensusSum m_blockImage;         // their terms of the image
};

} // namespace velorin::detail
