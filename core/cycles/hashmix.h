// The mixing step of the iterate hashes: the seeds and the folded 128-bit product.
#pragma once

#include <cstdint>

namespace velorin::hashmix {

inline constexpr std::uint64_t kSeed0 = 0xA0761D6478BD642Full;
inline constexpr std::uint64_t kSeed1 = 0xE7037ED1A0B428DBull;
inline constexpr std::uint64_t kSeed2 = 0x8EBC6AF09C88C6E3ull;

// The high and low halves of the 128-bit product, folded: one multiplication mixes sixteen bytes.
inline std::uint64_t fold(std::uint64_t a, std::uint64_t b)
{
    __extension__ typedef unsigned __int128 Wide;
    const Wide product = static_cast<Wide>(a) * b;
    return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
}

} // namespace velorin::hashmix
