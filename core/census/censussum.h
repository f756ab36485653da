#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "arith/limbs.h"

namespace velorin::detail {

// A non-negative integer below 10^(16 · Limbs), exact: limbs of 16 decimal digits, least
// significant first. The census adds digit powers d^k up to D · 9^k and then needs every decimal
// digit of the sum; decimal limbs hand the digits over without a division of a wide number, and
// an addition carries with one comparison per limb. Three limbs hold every sum up to k = 38,
// four up to k = 64, five up to k = 70.
template <std::size_t Limbs>
struct CensusSum {
    static constexpr std::uint64_t kLimbBase = 10'000'000'000'000'000ULL; // 10^16
    static constexpr int kLimbDigits = 16;
    static constexpr std::size_t kLimbs = Limbs;

    std::array<std::uint64_t, Limbs> limbs{}; // each below 10^16

    // factor · base^exponent; the result must fit the limbs.
    static CensusSum multiple(std::uint32_t factor, std::uint32_t base, int exponent);

    friend CensusSum operator+(const CensusSum& a, const CensusSum& b)
    {
        CensusSum sum;
        addLimbs<std::uint64_t, kLimbBase>(sum.limbs, a.limbs, b.limbs);
        return sum;
    }
    // a - b for a >= b.
    friend CensusSum operator-(const CensusSum& a, const CensusSum& b)
    {
        CensusSum difference;
        subtractLimbs<std::uint64_t, kLimbBase>(difference.limbs, a.limbs, b.limbs);
        return difference;
    }

    friend bool operator==(const CensusSum&, const CensusSum&) = default;
    friend bool operator<(const CensusSum& a, const CensusSum& b)
    {
        for (std::size_t i = Limbs; i-- > 1;) {
            if (a.limbs[i] != b.limbs[i])
                return a.limbs[i] < b.limbs[i];
        }
        return a.limbs[0] < b.limbs[0];
    }

    // The sum whose limbs, not carried yet, are `limbs` (each below 2^64 less the carry into it,
    // the sum within the limbs): adding several sums limb by limb and carrying once is cheaper
    // than adding them in turn.
    static CensusSum carried(const std::array<std::uint64_t, Limbs>& limbs)
    {
        CensusSum sum;
        carryLanes<std::uint64_t, std::uint64_t, kLimbBase>(sum.limbs, limbs);
        return sum;
    }

    // The decimal text, without leading zeros ("0" for zero).
    std::string text() const;
};

} // namespace velorin::detail
