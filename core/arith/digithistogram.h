#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "arith/isa.h"

namespace velorin::detail {

// How many times each of the characters '0' to '9' occurs in text, which must hold digits only.
// This is the inner loop of T_k on a long text, so it counts 16, 32 or 64 characters at a time,
// with the variant of isa (which the processor must support: isaSupported()).
std::array<std::uint32_t, 10> countDigits(std::string_view text, Isa isa = bestIsa());

} // namespace velorin::detail
