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
        Append, // created when missing; every write goes to its end
    };

    SystemFile() = default;
    ~SystemFile();
    SystemFile(SystemFile&& other) noexcept;
    SystemFile& operator=(SystemFile&& other) noexcept;
    SystemFile(const SystemFile&) = delete;
    SystemFile& operator=(const SystemFile&) = delete;

    // Opens the file for one use. For reading, only a regular file (or a link to one) is opened:
    // a folder gives std::errc::is_a_directory, and a pipe, a device or a socket, which could
    // block or never end, FileFault::NotRegularFile, before anything is read.
    std::error_code open(const std::filesystem::path& path, Use use);
    bool isOpen() const { return m_handle != kClosed; }

    std::error_code size(std::uintmax_t& bytes) const;
    // Reads buffer.size() bytes from offset, fewer only where the file ends; got says how many.
    std::error_code readAt(std::uintmax_t offset, std::span<char> buffer, std::size_t& got) const;
    // Writes all of bytes at the end of the file, or fails.
    std::error_code write(std::string_view bytes);
    // Closes the file; a failure of the close itself is returned, the file is closed anyway.
    std::error_code close();

private:
    // The system's handle of the open file, wide enough for any system's.
    static constexpr std::intptr_t kClosed = -1;
    std::intptr_t m_handle = kClosed;
};

} // namespace velorin
