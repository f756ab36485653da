#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velorin {

// The data files are shown whole; beyond this size a file is refused rather than freezing the
// window and exhausting memory. The program passes it to the readers; tests pass smaller limits.
inline constexpr std::uintmax_t kMaxDataFileBytes = 16u * 1024u * 1024u;

// Reads a data file line by line to its end. A line ends at CR LF, LF or a lone CR; the last line
// need not have an end. Lines come back as UTF-8 (from Windows-1252), without their ends. Only a
// regular file is read (a pipe or a device could block or never end), and only while the lines,
// each counted with the CR LF that it is shown with, hold at most maxBytes.
struct TextLines {
    std::vector<std::string> lines;   // empty when the file was refused
    std::optional<std::string> error; // the French reason when the file could not be read
    bool tooLarge = false;            // the file holds more than maxBytes
};
TextLines readLines(const std::filesystem::path& file, std::uintmax_t maxBytes);

// The last line of a data file, the one that readLines would end with, read from the end of the
// file: a file of any size costs the time and memory of its last line, of which at most
// maxLineBytes + 1 bytes (and its line end) are read. A last line longer than maxLineBytes is
// refused. A file without lines gives "".
struct LastLine {
    std::string line;
    std::optional<std::string> error;
    bool tooLarge = false;
};
LastLine readLastLine(const std::filesystem::path& file, std::uintmax_t maxLineBytes);

// The message that tells the user a data file could not be read, and why.
std::string unreadableFileText(const std::filesystem::path& file, std::string_view reason);

// The message that tells the user a data file is too large to be shown.
std::string tooLargeFileText(const std::filesystem::path& file, std::uintmax_t maxBytes);

} // namespace velorin
