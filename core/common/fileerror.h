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
    DanglingLink,       // a symbolic link whose target does not exist: creating a file through it
                        // would put the file wherever the link points
};

const std::error_category& fileFaultCategory();
std::error_code make_error_code(FileFault fault);

// The French reason for a failed file, stream or system operation, as the messages quote it
// between parentheses: every error that file and stream operations can meet in words, any other
// as "erreur système N" with its number; never the C library's English text.
std::string reasonText(std::error_code error);

namespace detail {
// The French text of an errno value, or nullptr for one that has none.
const char* errnoText(int error);
} // namespace detail

// Appends label and the folder of file to a file message, unless file has no folder: then the
// folder of the program was not found, and there is none to show.
void appendFolderLine(std::string& text, const std::filesystem::path& file, std::string_view label);

} // namespace velorin

template <>
struct std::is_error_code_enum<velorin::FileFault> : std::true_type {};
