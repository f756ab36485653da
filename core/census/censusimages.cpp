#include "census/censusimages.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "common/taskpool.h"

namespace velorin::detail {
namespace {

constexpr std::uint64_t kLimbBase = CensusSum::kLimbBase;

// The multisets are chosen as counts of nines, eights, … down to twos, the ones and zeros
// sharing the places left. Once the counts of 9 down to 3 are fixed at a sum S with `left`
// places to go, the images S + c2 · 2^k + c1 (c1 + c2 <= left) form a triangle of rows of
// consecutive numbers, 2^k apart, and 2^k < 10^12: they change the lowest limb of S only, carry
// at most once into the next, and inside a row only their last four digits move, mostly. So an
// image costs one table read for its tally, and a rank.
//
// Their bits are spread over a table far larger than the caches: the ranks of a whole triangle
// are computed first, each bit's line asked for as its rank is known, and the bits are tested
// and set while the next triangle is ranked, so that many lines are on their way at once.
class ImageMarker {
public:
    ImageMarker(const CensusMap& map, CensusBits& images)
        : m_map(map), m_images(images), m_twoPower(map.power(2).limbs[0])
    {
        for (auto& ranks : m_ranks)
            ranks.resize(static_cast<std::size_t>((map.places() + 1) * (map.places() + 2) / 2));
    }

    void markFrom(int nines, int eights, int sevens)
    {
        const CensusSum sum = m_map.multiple(9, nines) + m_map.multiple(8, eights) + m_map.multiple(7, sevens);
        descend(6, sum, m_map.places() - nines - eights - sevens);
        setPending();
    }

private:
    void descend(int digit, CensusSum sum, int left)
    {
        if (digit == 2) {
            markTriangle(sum, left);
            return;
        }
        const CensusSum& power = m_map.power(digit);
        for (int count = 0; count <= left; ++count) {
            descend(digit - 1, sum, left - count);
            sum = sum + power;
        }
    }

    void markTriangle(const CensusSum& sum, int left)
    {
        std::array<std::uint64_t, 2> high{m_map.limbTally(sum.limbs[1]) + m_map.limbTally(sum.limbs[2]), 0};
        const std::uint64_t largest = sum.limbs[0] + static_cast<std::uint64_t>(left) * (m_twoPower + 1);
        if (largest >= kLimbBase) {
            // The upper limbs once the lowest has carried into them.
            const bool second = sum.limbs[1] + 1 == kLimbBase;
            high[1] = m_map.limbTally(second ? 0 : sum.limbs[1] + 1) + m_map.limbTally(sum.limbs[2] + (second ? 1 : 0));
        }
        // The bits of the triangle before are set while the lines of this one come.
        std::vector<std::uint32_t>& ranks = m_ranks[m_triangles++ % 2];
        std::uint32_t* end = ranks.data();
        std::uint64_t first = sum.limbs[0];
        for (int length = left + 1; length >= 1; --length, first += m_twoPower)
            end = rankRow(first, length, high, end);
        setPending();
        m_pending = {ranks.data(), end};
    }

    void setPending()
    {
        for (const std::uint32_t* rank = m_pending.first; rank != m_pending.second; ++rank)
            m_images.set(*rank);
        m_pending = {};
    }

    // The ranks of the images first, first + 1, … first + length − 1 of the lowest limb (below
    // 2 · 10^16), written from `ranks` on; returns the end of what it wrote.
    [[gnu::noinline]] std::uint32_t* rankRow(std::uint64_t first, int length, const std::array<std::uint64_t, 2>& high,
                           std::uint32_t* ranks) const
    {
        const CensusMap& map = m_map;
        while (length > 0) {
            // 10^16 is a multiple of 10^4, so a run inside four digits never crosses a carry.
            const bool carried = first >= kLimbBase;
            const std::uint64_t low = carried ? first - kLimbBase : first;
            const auto group = static_cast<std::uint32_t>(low % CensusMap::kGroup);
            const int run = std::min(length, static_cast<int>(CensusMap::kGroup - group));
            const std::uint64_t above = high[carried ? 1 : 0] + map.twelveDigitTally(low / CensusMap::kGroup);
            for (int i = 0; i < run; ++i) {
                const std::uint32_t rank = map.rank(above + map.groupTally(group + static_cast<std::uint32_t>(i)));
                m_images.prefetch(rank);
                *ranks++ = rank;
            }
            first += static_cast<std::uint64_t>(run);
            length -= run;
        }
        return ranks;
    }

    const CensusMap& m_map;
    CensusBits& m_images;
    std::uint64_t m_twoPower;           // 2^k, below 10^12
    std::array<std::vector<std::uint32_t>, 2> m_ranks; // room for the largest triangle, twice
    std::size_t m_triangles = 0;
    std::pair<const std::uint32_t*, const std::uint32_t*> m_pending{}; // ranks not set yet
};

struct Block {
    int nines, eights, sevens;
    std::uint64_t multisets;
};

} // namespace

void markImages(const CensusMap& map, CensusBits& images, unsigned threads,
                const std::function<void(std::uint64_t)>& advance)
{
    // One task per count of nines, eights and sevens, the largest first so that the last ones
    // to end are small.
    const int places = map.places();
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
        ImageMarker(map, images).markFrom(block.nines, block.eights, block.sevens);
        if (advance)
            advance(block.multisets);
    });
    // The all-zero multiset is its own image, 0, and the image of no other: it is no source.
    images.reset(0);
}

} // namespace velorin::detail
