#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What every fuzz target needs to read its input and to report a fault.
namespace velorin::fuzz {

// The input cut at its first `count` line feeds: count + 1 parts, the last one holding the rest
// (with its own line feeds). Missing parts are empty.
std::vector<std::string> splitLines(std::string_view data, std::size_t count);

// The bytes as a field hands them over: valid UTF-8, each byte that starts no valid sequence
// replaced by U+FFFD.
std::string asFieldText(std::string_view bytes);

bool isValidUtf8(std::string_view text);

// Line breaks in a shown text are CR LF and nothing else.
bool hasOnlyCrLfBreaks(std::string_view text);

// Reports a broken invariant with the values that show it, and stops the run so that libFuzzer
// keeps the input.
[[noreturn]] void fail(std::string_view what, std::string_view detail = {});

inline std::string_view bytes(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace velorin::fuzz
