#pragma once

#include <array>
#include <cstdint>

#include "census/censusmap.h"

namespace velorin::detail {

// The multisets of ranks that come close to each other, as the walks of the census read them,
// with their images: the three lowest fields of a rank come from one table, since the
// combinatorial number system reads them from what is left below C(p_3, 3), the same way
// whatever the fields above; those, and their share of the image, change only at the end of
// their block of ranks.
template <typename Shape>
class RankCursor {
public:
    using Sum = typename Shape::Sum;
    using Rank = typename Shape::Rank;

    explicit RankCursor(const CensusMap<Shape>& map) : m_map(map) {}

    struct Multiset {
        std::uint64_t tally = 0;
        Sum image; // T_k of it
    };

    Multiset at(Rank rank)
    {
        if (rank - m_blockStart >= m_blockSize)
            findBlock(rank);
        const std::uint64_t low = m_map.lowTally(rank - m_blockStart);
        std::array<std::uint64_t, Sum::kLimbs> limbs = m_blockImage.limbs;
        for (int j = 0; j < 3; ++j) {
            const Sum& term = m_map.fieldTerm(j, static_cast<int>(low >> (Shape::kFieldBits * j) & Shape::kFieldMask));
            for (std::size_t i = 0; i < Sum::kLimbs; ++i)
                limbs[i] += term.limbs[i];
        }
        return {m_blockTally | low, Sum::carried(limbs)};
    }

private:
    void findBlock(Rank rank);

    const CensusMap<Shape>& m_map;
    std::array<int, 6> m_positions{}; // p_j = field j + j, for j from 3 to 8
    std::array<Rank, 7> m_above{};    // [j − 3]: the terms of the fields j to 8
    Rank m_blockStart = 0;
    Rank m_blockSize = 0;           // the ranks that share the fields 3 to 8 of m_blockTally
    std::uint64_t m_blockTally = 0; // fields 3 to 8
    Sum m_blockImage;               // their terms of the image
};

} // namespace velorin::detail
