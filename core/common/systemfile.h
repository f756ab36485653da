#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <system_error>

namespace velorin {

// A file opened through the operating system. This unit is the only one that asks the system
// about files: its .cpp holds every such call (for POSIX), and nothing of the system shows in
// this header, so that a port to another system replaces that one file. A file is always named
// by a std::filesystem::path, in the system's own encoding, never by a narrow text.
// Every failure comes back as an error code, which reasonText (common/fileerror.h) words.
class SystemFile {
public:
    enum class Use {
        Read,   // an existing file, read from any offset
        Append, // created when missing; read from any offset, every write goes to its end
    };

    SystemFile() = default;
    ~SystemFile();
    SystemFile(SystemFile&& other) noexcept;
    SystemFile& operator=(SystemFile&& other) noexcept;
    SystemFile(const SystemFile&) = delete;
    SystemFile& operator=(const SystemFile&) = delete;

    // Opens the file for one use, without ever waiting. Only a regular file (or a link to one) is
    // opened: a folder gives std::errc::is_a_directory, and a pipe, a device or a socket, which
    // could block or never end, FileFault::NotRegularFile, before anything is read or written.
    // Only an absolute path is opened: a relative one means that the program's folder was not
    // found, and would name a file in whatever the working directory happens to be
    // (FileFault::FolderUnknown). A file to append to that is missing is created, but never
    // through a symbolic link: a link whose target does not exist gives FileFault::DanglingLink.
    std::error_code open(const std::filesystem::path& path, Use use);
    bool isOpen() const { return m_handle != kClosed; }

    std::error_code size(std::uintmax_t& bytes) const;
    // Reads buffer.size() bytes from offset, fewer only where the file ends; got says how many.
    std::error_code readAt(std::uintmax_t offset, std::span<char> buffer, std::size_t& got) const;
    // Waits for the exclusive lock of the file, held until it is closed. The program takes it
    // before it writes a file, so that two windows never write one file at once.
    std::error_code lock();
    // Writes all of bytes at the end of the file, or fails; part of them may then be in the file.
    std::error_code write(std::string_view bytes);
    // Cuts the file back to its first `bytes` bytes.
    std::error_code truncate(std::uintmax_t bytes);
    // Closes the file; a failure of the close itself is returned, the file is closed anyway.
    std::error_code close();

private:
    std::error_code checkRegular();

    // The system's handle of the open file, wide enough for any system's.
    static constexpr std::intptr_t kClosed = -1;
    std::intptr_t m_handle = kClosed;
};

// The folder of the running program, from the path of its own executable as the system gives it
// (on Linux /proc/self/exe), whatever bytes the path holds: no conversion to text ever touches it.
// Empty when the system cannot say.
std::filesystem::path executableFolder();

// A regular file, or a link to one.
bool isRegularFile(const std::filesystem::path& path);
// A folder (or a link to one) where this user may create and write files.
bool isWritableFolder(const std::filesystem::path& folder);
// Creates folder and its missing parents, each with mode 0700 whatever the umask; a folder that
// exists already (made meanwhile by another window, too) is left as it is. An absolute path only.
std::error_code makeUserFolder(const std::filesystem::path& folder);

} // namespace velorin
