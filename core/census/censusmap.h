#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "census/censusshape.h"

namespace velorin::detail {

// T_k as a map of the digit multisets of D places (zeros fill the places) into themselves, with
// the small tables that let the census take a multiset to its image and the image to its rank
// without a division of a wide number or a search.
//
// A multiset is held as a tally: nine fields of the shape's bits, field j (0 to 8) counting the
// digits that are at least 9 − j (field 0 the nines, field 8 every digit but the zeros). A tally
// is a sum of the tallies of its digits, so the tally of a number is the sum of the tallies of
// its groups of four digits, read from one table; zeros, leading ones included, add nothing.
//
// Its rank in the combinatorial number system, from 0 for the all-zero multiset to
// C(D + 9, 9) − 1 for D nines: field j, plus j, is the position p_j of the j-th of nine bars
// among D + 9 places, and the rank is the sum of C(p_j, j + 1), one table read per two fields.
template <typename Shape>
class CensusMap {
public:
    using Sum = typename Shape::Sum;
    using Rank = typename Shape::Rank;
    static constexpr int kMaxPlaces = Shape::kMaxPlaces;
    static constexpr int kFieldBits = Shape::kFieldBits;
    static constexpr std::uint64_t kFieldMask = Shape::kFieldMask;
    static constexpr std::uint32_t kGroup = 10000; // a group of four digits
    static constexpr std::uint64_t kLimbBase = Sum::kLimbBase;

    // places at most kMaxPlaces.
    CensusMap(int k, int places);

    int places() const { return m_places; }
    // C(D + 9, 9), the number of multisets.
    Rank multisetCount() const { return m_count; }

    std::uint64_t groupTally(std::uint32_t group) const { return m_groupTallies[group]; }

    // The tally of a limb below 10^16 (16 digits), of a number below 10^12, and of a sum below
    // 10^D.
    std::uint64_t limbTally(std::uint64_t limb) const
    {
        const auto high = static_cast<std::uint32_t>(limb / 100'000'000);
        const auto low = static_cast<std::uint32_t>(limb % 100'000'000);
        return m_groupTallies[high / kGroup] + m_groupTallies[high % kGroup] + m_groupTallies[low / kGroup] +
               m_groupTallies[low % kGroup];
    }
    std::uint64_t twelveDigitTally(std::uint64_t number) const
    {
        const auto low = static_cast<std::uint32_t>(number % 100'000'000);
        return m_groupTallies[number / 100'000'000] + m_groupTallies[low / kGroup] + m_groupTallies[low % kGroup];
    }
    std::uint64_t tally(const Sum& sum) const
    {
        std::uint64_t tally = 0;
        for (std::size_t i = 0; i + 1 < Sum::kLimbs; ++i)
            tally += limbTally(sum.limbs[i]);
        return tally + topTally(sum.limbs[Sum::kLimbs - 1]);
    }
    // The tally of the top limb of a sum below 10^D.
    std::uint64_t topTally(std::uint64_t top) const
    {
        if constexpr (Shape::kTopGroups == 2) {
            const auto groups = static_cast<std::uint32_t>(top);
            return m_groupTallies[groups / kGroup] + m_groupTallies[groups % kGroup];
        } else {
            return limbTally(top);
        }
    }

    Rank rank(std::uint64_t tally) const
    {
        // Two fields per table read: fields j and j + 1 are the next 2 · kFieldBits bits.
        const auto pair = [&](std::size_t j) {
            return m_pairTerms[j / 2][(tally >> (kFieldBits * j)) & (kFieldMask | kFieldMask << kFieldBits)];
        };
        return pair(0) + pair(2) + pair(4) + pair(6) + m_rankTerms[8][tally >> (8 * kFieldBits)];
    }

    // What one more digit at least 9 − j adds to the rank of a tally whose field j is v:
    // C(v + j + 1, j + 1) − C(v + j, j + 1) = C(v + j, j).
    Rank stepTerm(int j, int v) const
    {
        return m_stepTerms[static_cast<std::size_t>(j)][static_cast<std::size_t>(v)];
    }

    // T_k of the multiset: the sum of count · d^k over its digits d, which is the sum over the
    // fields of field j · ((9 − j)^k − (8 − j)^k), since field j counts the digits at least 9 − j.
    Sum image(std::uint64_t tally) const
    {
        // The nine terms are added limb by limb and carried once: each limb stays below
        // 9 · 10^16 < 2^64 until then.
        std::array<std::uint64_t, Sum::kLimbs> limbs{};
        for (std::size_t j = 0; j < 9; ++j) {
            const Sum& term = m_fieldTerms[j][(tally >> (kFieldBits * j)) & kFieldMask];
            for (std::size_t i = 0; i < Sum::kLimbs; ++i)
                limbs[i] += term.limbs[i];
        }
        return Sum::carried(limbs);
    }

    // The term of field j at v in the image.
    const Sum& fieldTerm(int j, int v) const
    {
        return m_fieldTerms[static_cast<std::size_t>(j)][static_cast<std::size_t>(v)];
    }

    // count · d^k, for counts up to D.
    const Sum& multiple(int digit, int count) const
    {
        return m_multiples[static_cast<std::size_t>(digit)][static_cast<std::size_t>(count)];
    }

    // The fields 0 to 2 of the rest below C(p_3, 3) of a rank.
    std::uint64_t lowTally(Rank rest) const { return m_lowTallies[static_cast<std::size_t>(rest)]; }
    // C(n, r) for n up to D + 9 and r up to 9.
    Rank binomial(int n, int r) const
    {
        return m_binomials[static_cast<std::size_t>(n)][static_cast<std::size_t>(r)];
    }

private:
    int m_places;
    Rank m_count;
    std::vector<std::uint64_t> m_groupTallies; // kGroup entries
    std::vector<std::uint32_t> m_lowTallies;   // C(D + 3, 3) entries
    std::array<std::array<Rank, kFieldMask + 1>, 9> m_rankTerms{}; // [j][v]: C(v + j, j + 1)
    std::array<std::array<Rank, kFieldMask + 1>, 9> m_stepTerms{}; // [j][v]: C(v + j, j)
    // [i][v + w << kFieldBits]: the terms of field 2i at v and field 2i + 1 at w.
    std::vector<std::vector<Rank>> m_pairTerms;
    std::array<std::array<Sum, kMaxPlaces + 1>, 10> m_multiples{};
    std::array<std::array<Sum, kFieldMask + 1>, 9> m_fieldTerms{}; // [j][v]: v · ((9 − j)^k − (8 − j)^k)
    std::array<std::array<Rank, 10>, kMaxPlaces + 10> m_binomials{};
};

// The greedy reading of the combinatorial number system: the largest position p below `limit`
// (the position of the field above) with C(p, j + 1) <= rest, which is field j plus j.
template <typename Shape>
int largestPosition(const CensusMap<Shape>& map, int j, typename Shape::Rank rest, int limit);

} // namespace velorin::detail
