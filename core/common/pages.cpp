/*
 * Maps zeroed memory straight from the system, asks for huge pages over it, and measures how much
 * memory is left. A non-empty ZeroPages owns one private mapping: its constructor passes the
 * mapping to preferHugePages, moves hand it on and leave the source empty, and the destructor
 * unmaps it. The memory estimate shares no state with this and reads the system's files afresh at
 * each call.
 */
#include "common/pages.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <limits>
#include <string>
#include <utility>

#include <sys/mman.h>
#include <unistd.h>

namespace velorin {
namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;

// The first number of a file of the system, or `otherwise` when it has none ("max" included).
std::uint64_t numberIn(const char* path, std::uint64_t otherwise)
{
    std::ifstream file(path);
    std::uint64_t number = 0;
    // A failed extraction leaves 0 in number, so the stream is tested instead: otherwise "max" or
    // a missing file would read as a limit of zero bytes.
    return file >> number ? number : otherwise;
}

} // namespace

ZeroPages::ZeroPages(std::size_t bytes)
{
    if (bytes == 0)
        return;
    void* data = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (data == MAP_FAILED)
        return;
    m_data = data;
    m_size = bytes;
    preferHugePages(m_data, m_size);
}

ZeroPages::~ZeroPages()
{
    if (m_data != nullptr)
        munmap(m_data, m_size);
}

ZeroPages::ZeroPages(ZeroPages&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr))
    , m_size(std::exchange(other.m_size, 0))
{
}

ZeroPages& ZeroPages::operator=(ZeroPages&& other) noexcept
{
    if (this != &other) {
        // Takes the old mapping, leaving this object empty, and unmaps it at the end of the block.
        ZeroPages gone(std::move(*this));
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
    }
    return *this;
}

void preferHugePages(void* data, std::size_t bytes)
{
#if defined(MADV_HUGEPAGE)
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    // Start rounds up and end rounds down, so no neighbouring memory is advised. With data at 3 MB
    // and 4 MB of bytes, first is 4 MB and end is 6 MB: one huge page. With 2 MB of bytes both are
    // 4 MB, and nothing is asked.
    const std::uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t end = (start + bytes) & ~(kHugePage - 1);
    if (first < end)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE); // a hint: its failure changes nothing
#else
    (void)data;
    (void)bytes;
#endif
}

std::uint64_t availableMemory()
{
    constexpr std::uint64_t kNone = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t available = kNone;
    std::ifstream info("/proc/meminfo");
    for (std::string name; info >> name;) {
        std::uint64_t kilobytes = 0;
        if (name == "MemAvailable:" && info >> kilobytes) {
            available = kilobytes * 1024;
            break;
        }
        // Drops the rest of the line, so that the next word read is a field's name.
        info.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    if (available == kNone) {
        const long pages = sysconf(_SC_AVPHYS_PAGES);
        const long pageSize = sysconf(_SC_PAGESIZE);
        available = pages > 0 && pageSize > 0 ? static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize) : 0;
    }
    // The control group's limit less what it holds, version 2 then version 1 (whose "no limit" is
    // a number near 2^63).
    const std::pair<const char*, const char*> groups[] = {
        {"/sys/fs/cgroup/memory.max", "/sys/fs/cgroup/memory.current"},
        {"/sys/fs/cgroup/memory/memory.limit_in_bytes", "/sys/fs/cgroup/memory/memory.usage_in_bytes"},
    };
    for (const auto& [limitFile, usageFile] : groups) {
        const std::uint64_t limit = numberIn(limitFile, kNone);
        if (limit == kNone)
            continue;
        const std::uint64_t usage = numberIn(usageFile, 0);
        // Usage at or above the limit gives 0, where the unsigned subtraction would wrap to a huge
        // number.
        available = std::min(available, limit > usage ? limit - usage : 0);
        break;
    }
    return available;
}

} // namespace velorin
