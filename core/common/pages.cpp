#include "common/pages.h"

#include <cstdint>
#include <utility>

#include <sys/mman.h>

namespace velorin {
namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;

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
    const std::uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t end = (start + bytes) & ~(kHugePage - 1);
    if (first < end)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE); // a hint: its failure changes nothing
#else
    (void)data;
    (void)bytes;
#endif
}

} // namespace velorin
