#pragma once

// The values of P read from standard input, one a line.

#include <cstdint>
#include <optional>
#include <string>

namespace velorin::cli {

// The lines of a file descriptor, read in blocks: never more than one block and one line in
// memory, and a line no longer than kMostBytes kept (the rest of a longer one is skipped).
class InputLines {
public:
    // Enough for the longest P, 32767 characters of up to four bytes each, and its CR.
    static constexpr std::size_t kMostBytes = 4 * 32767 + 1;

    struct Line {
        std::string text;     // without its LF or CR LF
        std::uint64_t number; // from 1
        bool tooLong;         // longer than kMostBytes: text holds its start only
    };

    explicit InputLines(int fd) : m_fd(fd) {}

    // The next line that holds something other than blanks and tabs, or nothing at the end of
    // the input or at a read error (error() then says which).
    std::optional<Line> next();
    int error() const { return m_error; }

private:
    bool fill();

    int m_fd;
    std::string m_block;
    std::size_t m_at = 0;
    bool m_ended = false;
    int m_error = 0;
    std::uint64_t m_number = 0;
};

} // namespace velorin::cli
