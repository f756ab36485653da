#include "common/systemfile.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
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
    if (!path.is_absolute())
        return FileFault::FolderUnknown;
    // O_NONBLOCK: opening a pipe would otherwise wait for the other end, for ever if none comes.
    // Opened for reading and writing, an append can look at the file's last bytes first.
    const int flags = (use == Use::Read ? O_RDONLY : O_RDWR | O_APPEND) | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    int opened = -1;
    int failure = 0;
    // An existing file is opened as it is, through a link too. A missing one is created with
    // O_EXCL, which never follows a link: a dangling link would otherwise have its target created,
    // wherever it points. Between the two, another program may create the file or remove it; a
    // few tries see the file settled.
    for (int attempt = 0; attempt < 4; ++attempt) {
        errno = 0;
        opened = ::open(path.c_str(), flags);
        failure = errno;
        if (opened >= 0 || failure != ENOENT || use == Use::Read)
            break;
        errno = 0;
        opened = ::open(path.c_str(), flags | O_CREAT | O_EXCL, 0666);
        failure = errno;
        if (opened >= 0 || failure != EEXIST)
            break;
        struct stat link {};
        if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode) && ::stat(path.c_str(), &link) != 0 && errno == ENOENT)
            return FileFault::DanglingLink;
    }
    if (opened < 0) {
        // A pipe without a reader, or a socket, cannot be opened for writing.
        if (failure == ENXIO)
            return FileFault::NotRegularFile;
        return std::error_code(failure ? failure : EIO, std::generic_category());
    }
    m_handle = opened;
    if (const std::error_code error = checkRegular()) {
        close();
        return error;
    }
    return {};
}

std::error_code SystemFile::checkRegular()
{
    struct stat status {};
    errno = 0;
    if (::fstat(fd(m_handle), &status) != 0)
        return lastError();
    if (S_ISDIR(status.st_mode))
        return std::make_error_code(std::errc::is_a_directory);
    if (!S_ISREG(status.st_mode))
        return FileFault::NotRegularFile;
    // A regular file never blocks; the flag is dropped so that nothing below has to mind it.
    const int flags = ::fcntl(fd(m_handle), F_GETFL);
    if (flags < 0 || ::fcntl(fd(m_handle), F_SETFL, flags & ~O_NONBLOCK) != 0)
        return lastError();
    return {};
}

std::error_code SystemFile::lock()
{
    for (;;) {
        errno = 0;
        if (::flock(fd(m_handle), LOCK_EX) == 0)
            return {};
        if (errno != EINTR)
            return lastError();
    }
}

std::error_code SystemFile::truncate(std::uintmax_t bytes)
{
    for (;;) {
        errno = 0;
        if (::ftruncate(fd(m_handle), static_cast<off_t>(bytes)) == 0)
            return {};
        if (errno != EINTR)
            return lastError();
    }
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

std::filesystem::path executableFolder()
{
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !executable.is_absolute())
        return {};
    return executable.parent_path();
}

bool isRegularFile(const std::filesystem::path& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool isWritableFolder(const std::filesystem::path& folder)
{
    struct stat status {};
    return ::stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

std::error_code makeUserFolder(const std::filesystem::path& folder)
{
    if (!folder.is_absolute())
        return FileFault::FolderUnknown;
    struct stat status {};
    if (::stat(folder.c_str(), &status) == 0)
        return S_ISDIR(status.st_mode) ? std::error_code() : std::make_error_code(std::errc::not_a_directory);
    if (errno != ENOENT)
        return lastError();
    const std::filesystem::path parent = folder.parent_path();
    if (parent != folder)
        if (const std::error_code error = makeUserFolder(parent))
            return error;
    errno = 0;
    if (::mkdir(folder.c_str(), 0700) != 0) {
        if (errno == EEXIST && ::stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
            return {};
        return lastError();
    }
    // The umask may have taken rights away: the folder is the user's, and the user's alone.
    errno = 0;
    if (::chmod(folder.c_str(), 0700) != 0)
        return lastError();
    return {};
}

} // namespace velorin
