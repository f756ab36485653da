#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "arith/limbs.h"

namespace velorin::detail {

// A non-negative integer below 10^48, exact: three limbs of 16 decimal digits, least significant
// first. The census adds digit powers d^k up to 38 · 9^38 ≈ 6.9 × 10^37 and then needs every
// decimal digit of the sum; decimal limbs hand the digits over without a division of a 128-bit
// number, and an addition carries with one comparison per limb.
struct CensusSum {
    static constexpr std::uint64_t kLimbBase = 10'000'000'000'000'000ULL; // 10^16
    static constexpr int kLimbDigits = 16;

    std::array<std::uint64_t, 3> limbs{}; // each below 10^16

    // factor · base^exponent; the result must stay below 10^48 (it does for factor <= 39,
    // base <= 10 and exponent <= 38).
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
        if (a.limbs[2] != b.limbs[2])
            return a.limbs[2] < b.limbs[2];
        if (a.limbs[1] != b.limbs[1])
            return a.limbs[1] < b.limbs[1];
        return a.limbs[0] < b.limbs[0];
    }

    // The sum whose limbs, not carried yet, are `limbs` (each below 2^64, the sum below 10^48):
    // adding several sums limb by limb and carrying once is cheaper than adding them in turn.
    static CensusSum carried(const std::array<std::uint64_t, 3>& limbs)
    {
        CensusSum sum;
        carryLanes<std::uint64_t, std::uint64_t, kLimbBase>(sum.limbs, limbs);
        return sum;
    }

    // The decimal text, without leading zeros ("0" for zero).
    std::string text() const;
};

} // namespace velorin::detail
