#pragma once

// Disks that fail in the middle of a write, for the tests of the result files: a small tmpfs
// where the test may mount one (as root, with the right to mount), or else a limit on the size of
// the files that the test process writes, which stops a write at a chosen byte as a full disk does.

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <string>

#include <sys/mount.h>
#include <sys/resource.h>

namespace velorin::test {

// While it lives, this process makes no file longer than `bytes`: a write across that size writes
// what fits and fails (EFBIG), as a write on a full disk does (ENOSPC). The signal that the system
// sends along is ignored, so that the write returns its error.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::uintmax_t bytes) : m_signal(std::signal(SIGXFSZ, SIG_IGN))
    {
        ::getrlimit(RLIMIT_FSIZE, &m_before);
        rlimit limit = m_before;
        limit.rlim_cur = static_cast<rlim_t>(bytes);
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_signal);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_before{};
    void (*m_signal)(int);
};

// A tmpfs of `kilobytes` on an empty folder while it lives, when the system lets this process
// mount one; mounted() says whether it did.
class SmallDisk {
public:
    SmallDisk(std::filesystem::path folder, int kilobytes) : m_folder(std::move(folder))
    {
        const std::string options = "size=" + std::to_string(kilobytes) + "k";
        m_mounted = ::mount("tmpfs", m_folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(m_folder.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return m_mounted; }

private:
    std::filesystem::path m_folder;
    bool m_mounted = false;
};

} // namespace velorin::test
