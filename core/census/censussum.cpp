/*
 * Computes factor · base^exponent by repeated short multiplication over decimal limbs, and prints
 * a sum from its top nonzero limb down.
 */
#include "census/censussum.h"

namespace velorin::detail {

template <std::size_t Limbs>
CensusSum<Limbs> CensusSum<Limbs>::multiple(std::uint32_t factor, std::uint32_t base, int exponent)
{
    // Limb by limb, each below 10^16 times a base below 10 before its carry: no overflow.
    CensusSum result;
    result.limbs[0] = factor;
    for (int i = 0; i < exponent; ++i)
        multiplyLimbs<std::uint64_t, std::uint64_t, kLimbBase>(result.limbs, base);
    return result;
}

template <std::size_t Limbs>
std::string CensusSum<Limbs>::text() const
{
    std::string digits;
    // Zero limbs above the first nonzero one add nothing; each limb below it is padded to 16
    // digits, so limbs {5, 2} print as 2, fifteen zeros, then 5.
    for (std::size_t i = limbs.size(); i-- > 0;) {
        const std::string limb = std::to_string(limbs[i]);
        if (digits.empty())
            digits = limbs[i] == 0 ? std::string() : limb;
        else
            digits += std::string(static_cast<std::size_t>(kLimbDigits) - limb.size(), '0') + limb;
    }
    return digits.empty() ? "0" : digits;
}

template struct CensusSum<3>;
template struct CensusSum<4>;
template struct CensusSum<5>;

} // namespace velorin::detail
