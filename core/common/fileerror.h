#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace velorin {

// Faults of a file that the program refuses on its own, where the system would not fail, or
// would block.
enum class FileFault {
    NotRegularFile = 1, // a pipe, a device or a socket in a file's place: it could block or never end
    FolderUnknown,      // the folder of the program was not found, so no file of it can be named
};

const std::error_category& fileFaultCategory();
std::error_code make_error_code(FileFault fault);

// The French reason for a failed file operation, as the file messages quote it between
// parentheses: the faults that users meet in words, any other error with its number and the
// system's own text.
std::string reasonText(std::error_code error);

// Appends label and the folder of file to a file message, unless file has no folder: then the
// folder of the program was not found, and there is none to show.
void appendFolderLine(std::string& text, const std::filesystem::path& file, std::string_view label);

} // namespace velorin

template <>
struct std::is_error_code_enum<velorin::FileFault> : std::true_type {};
