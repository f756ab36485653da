#pragma once

#include <cstddef>
#include <cstdint>

#include "census/censussum.h"

namespace velorin::detail {

// The widths of the census's numbers over a range of powers, chosen so that each range runs on
// the narrowest ones that hold it: its sums (limbs of 16 digits), the fields of its tallies (a
// count of up to D digits each) and its ranks (up to C(D + 9, 9)). Each census is compiled for
// one shape; the powers up to 38, the most often asked, keep 32-bit ranks and three limbs.
template <int Power, std::size_t Limbs, int FieldBits, typename RankType, int TopGroups>
struct CensusShape {
    // The largest power of the range, and its D (the places of every power of the range).
    static constexpr int kMaxPower = Power;
    static constexpr int kMaxPlaces = Power <= 38 ? 38 : Power <= 64 ? 63 : 69;
    using Sum = CensusSum<Limbs>;
    using Rank = RankType;
    // Nine fields of FieldBits bits: each holds a count up to kMaxPlaces.
    static constexpr int kFieldBits = FieldBits;
    static constexpr std::uint64_t kFieldMask = (std::uint64_t{1} << FieldBits) - 1;
    // The groups of four digits in the top limb of a sum below 10^kMaxPlaces.
    static constexpr int kTopGroups = TopGroups;

    static_assert(kMaxPlaces <= static_cast<int>(kFieldMask), "a field holds every count");
    static_assert(9 * FieldBits <= 64, "the nine fields fit a word");
    static_assert(16 * (static_cast<int>(Limbs) - 1) + 4 * TopGroups >= kMaxPlaces, "the limbs hold every sum");
};

// k <= 38: C(47, 9) < 2^32, sums below 10^38.
using NarrowShape = CensusShape<38, 3, 6, std::uint32_t, 2>;
// k <= 64: D <= 63, sums below 10^63.
using WideShape = CensusShape<64, 4, 6, std::uint64_t, 4>;
// k <= 70: D <= 69, sums below 10^69, counts beyond the 63 of six bits.
using WidestShape = CensusShape<70, 5, 7, std::uint64_t, 2>;

} // namespace velorin::detail
