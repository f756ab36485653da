#include "census/censusimages.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "common/taskpool.h"

namespace velorin::detail {
namespace {

// The multisets are chosen as counts of nines, eights, … down to twos, the ones and zeros
// sharing the places left. Once the counts of 9 down to 3 are fixed at a sum S with `left`
// places to go, the images S + c2 · 2^k + c1 (c1 + c2 <= left) form a triangle of rows of
// consecutive numbers, 2^k apart. Inside a row only the lowest limb moves, and inside it mostly
// the last digit: an image then adds one digit to one field of the tally before it, and one
// table read to its rank. The limbs above change once a row, or, while D · 2^k stays below 10^16
// (k <= 47), at most once in a whole triangle, by one carry: their tallies are then read once a
// triangle.
//
// Their bits are spread over a table far larger than the caches: each bit's line is asked for as
// its rank is known, and the bit tested and set kDistance images later, so that that many lines
// are on their way at once while the ranks are computed.
template <typename Shape>
class ImageMarker {
public:
    using Sum = typename Shape::Sum;
    using Rank = typename Shape::Rank;
    static constexpr std::uint64_t kLimbBase = Sum::kLimbBase;

    ImageMarker(const CensusMap<Shape>& map, CensusBits& images, RankSlice<Rank> slice)
        : m_map(map), m_images(images), m_slice(slice), m_twoPower(map.multiple(2, 1))
    {
        // 10^16 in the limbs: the sum once its lowest limb has carried.
        m_carry.limbs[1] = 1;
        const std::uint64_t two = m_twoPower.limbs[0];
        m_fewCarries = std::all_of(m_twoPower.limbs.begin() + 1, m_twoPower.limbs.end(), [](auto l) { return l == 0; }) &&
                       static_cast<std::uint64_t>(map.places()) * (two + 1) < kLimbBase;
    }

    void markFrom(int nines, int eights, int sevens)
    {
        const Sum sum = m_map.multiple(9, nines) + m_map.multiple(8, eights) + m_map.multiple(7, sevens);
        descend(6, sum, m_map.places() - nines - eights - sevens);
        setPending();
    }

private:
    void descend(int digit, Sum sum, int left)
    {
        if (digit == 2) {
            markTriangle(sum, left);
            return;
        }
        const Sum& power = m_map.multiple(digit, 1);
        for (int count = 0; count <= left; ++count) {
            descend(digit - 1, sum, left - count);
            sum = sum + power;
        }
    }

    // The tally of the limbs of sum above the lowest.
    std::uint64_t upperTally(const Sum& sum) const
    {
        std::uint64_t tally = m_map.topTally(sum.limbs[Sum::kLimbs - 1]);
        for (std::size_t i = 1; i + 1 < Sum::kLimbs; ++i)
            tally += m_map.limbTally(sum.limbs[i]);
        return tally;
    }

    void markTriangle(const Sum& sum, int left)
    {
        if (m_fewCarries) {
            std::array<std::uint64_t, 2> high{upperTally(sum), 0};
            const std::uint64_t largest = sum.limbs[0] + static_cast<std::uint64_t>(left) * (m_twoPower.limbs[0] + 1);
            if (largest >= kLimbBase)
                high[1] = upperTally(sum + m_carry); // the upper limbs once the lowest has carried into them
            std::uint64_t first = sum.limbs[0];
            for (int length = left + 1; length >= 1; --length, first += m_twoPower.limbs[0])
                rankRow(first, length, high);
        } else {
            // The limbs from the third up stay through the triangle, but for a carry once in
            // trillions of triangles, taken on the slow way.
            const Sum largest = sum + m_map.multiple(2, left);
            const bool steady = std::equal(sum.limbs.begin() + 2, sum.limbs.end(), largest.limbs.begin() + 2);
            std::uint64_t steadyTally = 0;
            if (steady) {
                Sum above = sum;
                above.limbs[0] = above.limbs[1] = 0;
                steadyTally = upperTally(above);
            }
            Sum row = sum;
            for (int length = left + 1; length >= 1; --length, row = row + m_twoPower) {
                const bool carries = row.limbs[0] + static_cast<std::uint64_t>(length - 1) >= kLimbBase;
                std::array<std::uint64_t, 2> high{};
                if (steady) {
                    high[0] = steadyTally + m_map.limbTally(row.limbs[1]);
                    if (carries)
                        high[1] = steadyTally + m_map.limbTally(row.limbs[1] + 1);
                } else {
                    high[0] = upperTally(row);
                    if (carries)
                        high[1] = upperTally(row + m_carry);
                }
                rankRow(row.limbs[0], length, high);
            }
        }
    }

    // Sets the bit of an image of the slice kDistance images after its line was asked for, so
    // that that many lines are on their way while the ranks of the next images are computed.
    void mark(Rank rank)
    {
        const Rank bit = rank - m_slice.first;
        if (bit >= m_slice.size)
            return;
        m_images.prefetch(bit);
        if (m_marked >= kDistance)
            m_images.set(m_pending[(m_marked - kDistance) % kDistance]);
        m_pending[m_marked++ % kDistance] = bit;
    }

    void setPending()
    {
        for (std::size_t i = m_marked > kDistance ? m_marked - kDistance : 0; i < m_marked; ++i)
            m_images.set(m_pending[i % kDistance]);
        m_marked = 0;
    }

    // Marks the images first, first + 1, … first + length − 1 of the lowest limb (below
    // 2 · 10^16), whose limbs above have the tally high[0], or high[1] once the lowest limb has
    // carried.
    void rankRow(std::uint64_t first, int length, const std::array<std::uint64_t, 2>& high)
    {
        const CensusMap<Shape>& map = m_map;
        while (length > 0) {
            // 10^16 is a multiple of 10^4, so a run inside four digits never crosses a carry.
            const bool carried = first >= kLimbBase;
            const std::uint64_t low = carried ? first - kLimbBase : first;
            const auto group = static_cast<std::uint32_t>(low % CensusMap<Shape>::kGroup);
            const int run = std::min(length, static_cast<int>(CensusMap<Shape>::kGroup - group));
            const std::uint64_t above = high[carried ? 1 : 0] + map.twelveDigitTally(low / CensusMap<Shape>::kGroup);
            const std::uint32_t endGroup = group + static_cast<std::uint32_t>(run);
            for (std::uint32_t g = group; g < endGroup;) {
                std::uint64_t tally = above + map.groupTally(g);
                Rank rank = map.rank(tally);
                mark(rank);
                // Up the decade, the last digit d − 1 becomes d: one more digit at least d, in
                // field 9 − d, whose term in the rank grows by C(field + 9 − d, 9 − d).
                const std::uint32_t decadeEnd = std::min(endGroup, g - g % 10 + 10);
                for (int j = 8 - static_cast<int>(g % 10); ++g < decadeEnd; --j) {
                    const int shift = CensusMap<Shape>::kFieldBits * j;
                    rank += map.stepTerm(j, static_cast<int>((tally >> shift) & CensusMap<Shape>::kFieldMask));
                    tally += std::uint64_t{1} << shift;
                    mark(rank);
                }
            }
            first += static_cast<std::uint64_t>(run);
            length -= run;
        }
    }

    const CensusMap<Shape>& m_map;
    CensusBits& m_images;
    RankSlice<Rank> m_slice;
    Sum m_twoPower; // 2^k
    Sum m_carry;    // 10^16
    bool m_fewCarries = false;
    static constexpr std::size_t kDistance = 64;
    std::array<Rank, kDistance> m_pending{}; // the bits asked for and not set yet, by their count
    std::size_t m_marked = 0;                // how many were asked for
};

struct Block {
    int nines, eights, sevens;
    std::uint64_t multisets;
};


} // namespace

template <typename Shape>
void markImages(const CensusMap<Shape>& map, CensusBits& images, RankSlice<typename Shape::Rank> slice,
                unsigned threads, const std::function<void(std::uint64_t)>& advance)
{
    const int places = map.places();
    // One task per count of nines, eights and sevens, the largest first so that the last ones
    // to end are small.
    std::vector<Block> blocks;
    for (int nines = 0; nines <= places; ++nines) {
        for (int eights = 0; nines + eights <= places; ++eights) {
            for (int sevens = 0; nines + eights + sevens <= places; ++sevens)
                blocks.push_back({nines, eights, sevens, map.binomial(places - nines - eights - sevens + 6, 6)});
        }
    }
    std::stable_sort(blocks.begin(), blocks.end(),
                     [](const Block& a, const Block& b) { return a.multisets > b.multisets; });
    runTasks(blocks.size(), threads, [&](std::size_t task) {
        const Block& block = blocks[task];
        ImageMarker<Shape>(map, images, slice).markFrom(block.nines, block.eights, block.sevens);
        if (advance)
            advance(block.multisets);
    });
    // The all-zero multiset is its own image, 0, and the image of no other: it is no source.
    if (slice.holds(0))
        images.reset(0);
}

template void markImages(const CensusMap<NarrowShape>&, CensusBits&, RankSlice<NarrowShape::Rank>, unsigned,
                         const std::function<void(std::uint64_t)>&);
template void markImages(const CensusMap<WideShape>&, CensusBits&, RankSlice<WideShape::Rank>, unsigned,
                         const std::function<void(std::uint64_t)>&);
template void markImages(const CensusMap<WidestShape>&, CensusBits&, RankSlice<WidestShape::Rank>, unsigned,
                         const std::function<void(std::uint64_t)>&);

} // namespace velorin::detail
