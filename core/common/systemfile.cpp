#include "common/systemfile.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/fileerror.h"

namespace velorin {
namespace {

std::error_code lastError()
{
    return {errno ? errno : EIO, std::generic_category()};
}

int fd(std::intptr_t handle)
{
    return static_cast<int>(handle);
}

} // namespace

SystemFile::~SystemFile()
{
    close();
}

SystemFile::SystemFile(SystemFile&& other) noexcept : m_handle(std::exchange(other.m_handle, kClosed)) {}

SystemFile& SystemFile::operator=(SystemFile&& other) noexcept
{
    if (this != &other) {
        close();
        m_handle = std::exchange(other.m_handle, kClosed);
    }
    return *this;
}

std::error_code SystemFile::open(const std::filesystem::path& path, Use use)
{
    close();
    // O_NONBLOCK: opening a pipe for reading would otherwise wait for a writer.
    const int flags = use == Use::Read ? O_RDONLY | O_NONBLOCK : O_WRONLY | O_APPEND | O_CREAT;
    errno = 0;
    const int opened = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY, 0666);
    if (opened < 0)
        return lastError();
    m_handle = opened;
    if (use == Use::Read) {
        struct stat status {};
        if (::fstat(opened, &status) != 0) {
            const std::error_code error = lastError();
            close();
            return error;
        }
        if (!S_ISREG(status.st_mode)) {
            close();
            return S_ISDIR(status.st_mode) ? std::make_error_code(std::errc::is_a_directory) : FileFault::NotRegularFile;
        }
    }
    return {};
}

std::error_code SystemFile::size(std::uintmax_t& bytes) const
{
    struct stat status {};
    errno = 0;
    if (::fstat(fd(m_handle), &status) != 0)
        return lastError();
    bytes = static_cast<std::uintmax_t>(status.st_size);
    return {};
}

std::error_code SystemFile::readAt(std::uintmax_t offset, std::span<char> buffer, std::size_t& got) const
{
    got = 0;
    while (got < buffer.size()) {
        errno = 0;
        const ssize_t n = ::pread(fd(m_handle), buffer.data() + got, buffer.size() - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return lastError();
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    return {};
}

std::error_code SystemFile::write(std::string_view bytes)
{
    while (!bytes.empty()) {
        errno = 0;
        const ssize_t n = ::write(fd(m_handle), bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return lastError();
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
}

std::error_code SystemFile::close()
{
    if (!isOpen())
        return {};
    errno = 0;
    const int closed = ::close(fd(std::exchange(m_handle, kClosed)));
    return closed == 0 ? std::error_code() : lastError();
}

} // namespace velorin
