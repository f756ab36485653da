#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace velorin::detail {

// How many times each of the characters '0' to '9' occurs in text, which must hold digits only.
// This is the inner loop of every long iteration, so it counts sixteen characters at a time
// where the processor allows it.
std::array<std::uint32_t, 10> countDigits(std::string_view text);

} // namespace velorin::detail
