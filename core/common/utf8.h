#pragma once

#include <cstdint>
#include <string_view>

// Field texts are UTF-8, and the user counts characters, not bytes: these helpers walk a text
// code point by code point. A malformed byte counts as a character of its own.
namespace velorin {

// True for a byte that starts a character (anything but a continuation byte 10xxxxxx).
inline bool isCharacterStart(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

// The byte just after the character that starts at byte i.
inline std::size_t characterEnd(std::string_view text, std::size_t i)
{
    std::size_t end = i + 1;
    while (end < text.size() && !isCharacterStart(text[end]))
        ++end;
    return end;
}

// The number of characters of a text; "" has 0.
inline std::int64_t characterCount(std::string_view text)
{
    std::int64_t count = 0;
    for (const char byte : text)
        count += isCharacterStart(byte) ? 1 : 0;
    return count;
}

// The byte where the character after the first `characters` ones starts, or text.size().
inline std::size_t byteAfterCharacters(std::string_view text, std::size_t characters)
{
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isCharacterStart(text[i]) && seen++ == characters)
            return i;
    }
    return text.size();
}

// The end of a piece of text that starts at byte `from` and holds at most `most` bytes (at least
// 4), cut before a character start so that the piece decodes as it does within the whole text.
// A character has at most three continuation bytes: a longer run is malformed, and is cut anyway.
inline std::size_t pieceEnd(std::string_view text, std::size_t from, std::size_t most)
{
    if (text.size() - from <= most)
        return text.size();
    std::size_t end = from + most;
    for (int back = 0; back < 3 && !isCharacterStart(text[end]); ++back)
        --end;
    return end;
}

} // namespace velorin
