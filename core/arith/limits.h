#pragma once

#include <cstdint>

namespace velorin {

// T_k counts the digits of its argument in a signed 16-bit integer.
inline constexpr std::int64_t kMaxDigits = 32767;
// The largest power whose 9^k has at most 32767 digits; a larger one would need digit powers
// beyond what T_k can take back as an argument, and memory or hours to compute.
inline constexpr std::int32_t kMaxPower = 34338;

} // namespace velorin
