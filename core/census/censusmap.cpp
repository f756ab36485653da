/*
 * Builds, once for a given k and digit count, the tables that take a multiset to its image and an
 * image to its rank. The order inside the constructor matters: the binomials come first, since the
 * rank, step and pair terms and the search for positions all read them, and the multiples of the
 * powers precede the field terms made of their differences. Afterwards the tables are only read.
 */
#include "census/censusmap.h"

namespace velorin::detail {

template <typename Shape>
CensusMap<Shape>::CensusMap(int k, int places) : m_places(places), m_groupTallies(kGroup)
{
    // Pascal's triangle. Entries with r > n come out 0, which largestPosition needs: its search
    // starts from C(j, j + 1) = 0.
    for (std::size_t n = 0; n < m_binomials.size(); ++n) {
        m_binomials[n][0] = 1;
        for (std::size_t r = 1; r < m_binomials[n].size(); ++r)
            m_binomials[n][r] = n == 0 ? 0 : m_binomials[n - 1][r - 1] + m_binomials[n - 1][r];
    }
    m_count = binomial(places + 9, 9);

    // Digit d counts in fields 9 − d to 8: a 7 adds one to each of fields 2 to 8, a 0 adds
    // nothing.
    std::array<std::uint64_t, 10> digitTallies{};
    for (int digit = 1; digit <= 9; ++digit) {
        for (int j = 9 - digit; j < 9; ++j)
            digitTallies[static_cast<std::size_t>(digit)] += std::uint64_t{1} << (kFieldBits * j);
    }
    for (std::uint32_t group = 0; group < kGroup; ++group) {
        std::uint64_t tally = 0;
        for (std::uint32_t rest = group, i = 0; i < 4; ++i, rest /= 10)
            tally += digitTallies[rest % 10];
        m_groupTallies[group] = tally;
    }

    for (int j = 0; j < 9; ++j) {
        for (int v = 0; v <= places; ++v) {
            m_rankTerms[static_cast<std::size_t>(j)][static_cast<std::size_t>(v)] = binomial(v + j, j + 1);
            m_stepTerms[static_cast<std::size_t>(j)][static_cast<std::size_t>(v)] = binomial(v + j, j);
        }
    }
    // Every bit pattern of two fields has an entry, so rank can index with masked bits and no
    // range check.
    m_pairTerms.assign(4, std::vector<Rank>(std::size_t{1} << (2 * kFieldBits)));
    for (std::size_t i = 0; i < 4; ++i) {
        for (std::size_t v = 0; v <= kFieldMask; ++v) {
            for (std::size_t w = 0; w <= kFieldMask; ++w)
                m_pairTerms[i][v + (w << kFieldBits)] = m_rankTerms[2 * i][v] + m_rankTerms[2 * i + 1][w];
        }
    }
    // Every rest below C(D + 3, 3): p_3 is at most D + 3.
    m_lowTallies.resize(static_cast<std::size_t>(binomial(places + 3, 3)));
    // Undoes the rank for the three lowest fields. Rest 5 gives p = 4 (C(4, 3) = 4), then 2 (C(2,
    // 2) = 1), then 0, so fields 2, 1 and 0 hold 2, 1 and 0.
    for (std::size_t rest = 0; rest < m_lowTallies.size(); ++rest) {
        auto left = static_cast<Rank>(rest);
        int limit = places + 3;
        for (int j = 2; j >= 0; --j) {
            const int p = largestPosition(*this, j, left, limit);
            left -= binomial(p, j + 1);
            m_lowTallies[rest] |= static_cast<std::uint32_t>(p - j) << (kFieldBits * j);
            limit = p;
        }
    }
    for (std::uint32_t digit = 0; digit <= 9; ++digit) {
        for (int count = 0; count <= places; ++count)
            m_multiples[digit][static_cast<std::size_t>(count)] =
                Sum::multiple(static_cast<std::uint32_t>(count), digit, k);
    }
    for (std::size_t j = 0; j < 9; ++j) {
        // (9 − j)^k − (8 − j)^k.
        const Sum step = m_multiples[9 - j][1] - m_multiples[8 - j][1];
        for (int v = 1; v <= places; ++v)
            m_fieldTerms[j][static_cast<std::size_t>(v)] = m_fieldTerms[j][static_cast<std::size_t>(v - 1)] + step;
    }
}

template <typename Shape>
int largestPosition(const CensusMap<Shape>& map, int j, typename Shape::Rank rest, int limit)
{
    int low = j; // C(j, j + 1) = 0 always fits, C(limit, j + 1) never does
    int high = limit;
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        (map.binomial(middle, j + 1) <= rest ? low : high) = middle;
    }
    return low;
}

// The templates are defined in a source file, so a shape used elsewhere must be instantiated here
// to link.
template class CensusMap<NarrowShape>;
template class CensusMap<WideShape>;
template class CensusMap<WidestShape>;
template int largestPosition(const CensusMap<NarrowShape>&, int, NarrowShape::Rank, int);
template int largestPosition(const CensusMap<WideShape>&, int, WideShape::Rank, int);
template int largestPosition(const CensusMap<WidestShape>&, int, WidestShape::Rank, int);

} // namespace velorin::detail
