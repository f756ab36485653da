#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace velorin {

// Memory for the large tables of a search that are read and written at random all over: taken
// from the system as zero pages, and on huge pages (2 MB) where it gives them, so that a table of
// 16 MB costs a few page faults and TLB entries rather than four thousand. Like the file unit,
// this one alone asks the system for memory; nothing of the system shows in this header.
class ZeroPages {
public:
    ZeroPages() = default;
    // bytes of zero memory; empty (data() null) when the system has none to give.
    explicit ZeroPages(std::size_t bytes);
    ~ZeroPages();
    ZeroPages(ZeroPages&& other) noexcept;
    ZeroPages& operator=(ZeroPages&& other) noexcept;
    ZeroPages(const ZeroPages&) = delete;
    ZeroPages& operator=(const ZeroPages&) = delete;

    void* data() const { return m_data; }
    std::size_t size() const { return m_size; }

private:
    void* m_data = nullptr;
    std::size_t m_size = 0;
};

// Asks for huge pages over the whole 2 MB pages within [data, data + bytes) of memory that the
// allocator took from the system, for a large buffer about to be written from its start: a hint,
// which changes nothing of its contents, and nothing at all where the system has no such pages.
void preferHugePages(void* data, std::size_t bytes);

// The bytes of memory that the system can give without swapping, as it says now: what it calls
// available, less for a memory limit of the process's control group; its free memory where it
// says nothing else.
std::uint64_t availableMemory();

} // namespace velorin
