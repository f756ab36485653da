#pragma once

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

// Reads a data file line by line to its end. A line ends at CR LF, LF or a lone CR; the last line
// need not have an end. Lines come back as UTF-8, without their ends.
struct TextLines {
    std::vector<std::string> lines;
    std::optional<std::string> error; // the French reason when the file could not be read
};
TextLines readLines(const std::filesystem::path& file);

// The message that tells the user a data file could not be read, and why.
std::string unreadableFileText(const std::filesystem::path& file, std::string_view reason);

} // namespace velorin
