#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velorin {

// Texts live in the program as UTF-8; the files that users keep are in Windows-1252. A character
// that the code page cannot hold is written as "?".
std::string toCp1252(std::string_view utf8);
std::string fromCp1252(std::string_view bytes);

// Appends one record followed by CR LF to a result file, creating it when missing, and closes it
// again. Never truncates. Returns nothing on success, or the French reason of the failure.
std::optional<std::string> appendRecord(const std::filesystem::path& file, std::string_view record);

// The message that tells the user a result file could not be written, and why.
std::string unwritableFileText(const std::filesystem::path& file, std::string_view reason);

// Data files are read whole into memory and shown; beyond this size a file is refused rather
// than freezing the window and exhausting memory.
inline constexpr std::uintmax_t kMaxDataFileBytes = 16u * 1024u * 1024u;

// Reads a data file line by line to its end. A line ends at CR LF, LF or a lone CR; the last line
// need not have an end. Lines come back as UTF-8, without their ends. Only an ordinary file is
// read (a pipe or a device could block or never end), and at most maxBytes of it.
struct TextLines {
    std::vector<std::string> lines;
    std::optional<std::string> error; // the French reason when the file could not be read
    bool tooLarge = false;            // the file holds more than maxBytes
};
TextLines readLines(const std::filesystem::path& file, std::uintmax_t maxBytes = kMaxDataFileBytes);

// The last line of a data file, read to the end with the same line ends as readLines, keeping
// only the line being read and the one before it: a file of any size costs no more memory than
// its longest line. A last line longer than maxLineBytes is refused. An empty file gives "".
struct LastLine {
    std::string line;
    std::optional<std::string> error;
    bool tooLarge = false;
};
LastLine readLastLine(const std::filesystem::path& file, std::uintmax_t maxLineBytes = kMaxDataFileBytes);

// The message that tells the user a data file could not be read, and why.
std::string unreadableFileText(const std::filesystem::path& file, std::string_view reason);

// The message that tells the user a data file is too large to be shown.
std::string tooLargeFileText(const std::filesystem::path& file, std::uintmax_t maxBytes);

} // namespace velorin
