#pragma once

// The last line of a data file as the program first read it, kept as the model of the reader
// that looks from the end: the whole file from its start, line by line, the last line kept. It
// shares no code with the reader that it checks.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace velorin::test {

// The raw bytes of the last line (lines end at CR LF, LF or a lone CR; the last need not end;
// no lines give ""), or nothing when that line holds more than maxLineBytes.
inline std::optional<std::string> lastLineModel(const std::filesystem::path& file, std::uintmax_t maxLineBytes)
{
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string last;
    std::string line;
    bool open = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') {
            line += c;
            open = true;
            continue;
        }
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        last = line;
        line.clear();
        open = false;
    }
    if (open)
        last = line;
    if (last.size() > maxLineBytes)
        return std::nullopt;
    return last;
}

} // namespace velorin::test
