/*
 * Cuts raw fuzzer bytes into lines, turns them into valid UTF-8 and checks the texts that commands
 * produce. The repair and the check share one sequence decoder, so whatever asFieldText returns
 * passes isValidUtf8. A broken rule ends in fail, which prints to stderr and aborts, so callers
 * need no error path after it.
 */
#include "fuzzinput.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace velorin::fuzz {

std::vector<std::string> splitLines(std::string_view data, std::size_t count)
{
    std::vector<std::string> parts;
    parts.reserve(count + 1);
    // With count 2, "7\n3\n5\nx" gives "7", "3" and "5\nx", and "7" alone gives "7" and two empty
    // parts. Callers can therefore index count + 1 parts whatever the input.
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t end = data.find('\n');
        parts.emplace_back(data.substr(0, end));
        data = end == std::string_view::npos ? std::string_view() : data.substr(end + 1);
    }
    parts.emplace_back(data);
    return parts;
}

namespace {

// The length of the valid UTF-8 sequence at text[i], or 0.
std::size_t sequenceLength(std::string_view text, std::size_t i)
{
    // Plain char may be signed, and then bytes from 0x80 up would compare as negative.
    const auto byte = [&](std::size_t j) { return static_cast<unsigned char>(text[j]); };
    const unsigned char c = byte(i);
    if (c < 0x80)
        return 1;
    std::size_t length = 0;
    // Bounds of the second byte. They narrow after 0xE0 and 0xF0 to refuse overlong forms, and
    // after 0xF4 to stop at U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        if (c == 0xE0)
            low = 0xA0;
        if (c == 0xED)
            high = 0x9F; // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        if (c == 0xF0)
            low = 0x90;
        if (c == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    // Must come before the reads below, which would otherwise run past a sequence cut off by the
    // end of the text.
    if (i + length > text.size())
        return 0;
    if (byte(i + 1) < low || byte(i + 1) > high)
        return 0;
    for (std::size_t j = 2; j < length; ++j)
        if (byte(i + j) < 0x80 || byte(i + j) > 0xBF)
            return 0;
    return length;
}

} // namespace

std::string asFieldText(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = sequenceLength(bytes, i);
        if (length == 0) {
            text += "\xEF\xBF\xBD";
            // Only one byte is skipped, so a good character after a broken start survives: E2 82
            // 41 becomes two U+FFFD and "A".
            ++i;
        } else {
            text.append(bytes.substr(i, length));
            i += length;
        }
    }
    return text;
}

bool isValidUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = sequenceLength(text, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

bool hasOnlyCrLfBreaks(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both directions are needed: this one catches a CR that is last or not followed by LF,
        // the next an LF that is first or not preceded by CR.
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))
            return false;
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            return false;
    }
    return true;
}

void fail(std::string_view what, std::string_view detail)
{
    constexpr std::size_t kShown = 300;
    std::fprintf(stderr, "\n*** %.*s\n", static_cast<int>(what.size()), what.data());
    if (!detail.empty())
        std::fprintf(stderr, "    %.*s%s\n", static_cast<int>(std::min(detail.size(), kShown)), detail.data(),
                     detail.size() > kShown ? "..." : "");
    std::abort();
}

} // namespace velorin::fuzz
