#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Non-negative integers as little-endian limbs in base 10^9: the base makes the decimal text a
// matter of printing each limb, which is what T_k's callers need after every evaluation.
namespace velorin::detail {

inline constexpr std::uint32_t kLimbBase = 1'000'000'000;
inline constexpr int kLimbDigits = 9;

using Natural = std::vector<std::uint32_t>;

// base^exponent for a small base (0 to 9) and exponent >= 1.
Natural smallPower(std::uint32_t base, std::int32_t exponent);

// Appends the decimal text of n (no leading zeros, "0" for zero) to out.
void appendDecimal(const Natural& n, std::string& out);

} // namespace velorin::detail
