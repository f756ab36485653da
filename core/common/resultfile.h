#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velorin {

// Appends one record, in Windows-1252 and followed by CR LF, to a result file, creating it when
// missing, and closes it again. Never truncates. Returns nothing on success, or the French reason
// of the failure.
std::optional<std::string> appendRecord(const std::filesystem::path& file, std::string_view record);

// The message that tells the user a result file could not be written, and why.
std::string unwritableFileText(const std::filesystem::path& file, std::string_view reason);

} // namespace velorin
