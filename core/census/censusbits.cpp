#include "census/censusbits.h"

#include <algorithm>

#include "common/taskpool.h"

namespace velorin::detail {

CensusBits::CensusBits(std::uint64_t count, unsigned threads)
    : m_wordCount(static_cast<std::size_t>((count + 63) / 64)), m_pages(m_wordCount * sizeof(std::uint64_t))
{
    m_words = static_cast<std::uint64_t*>(m_pages.data());
    const bool zero = m_words != nullptr;
    if (!zero) {
        m_allocated.reset(new std::uint64_t[m_wordCount]);
        m_words = m_allocated.get();
    }
    // The system's zero pages need only be touched, a word per small page, to be there before
    // the marks come: the faults, and the zeroing of memory of the allocator, are spread over the
    // threads rather than met one by one in the passes.
    constexpr std::size_t kWordsPerTask = std::size_t{1} << 18; // 2 MB
    constexpr std::size_t kWordsPerPage = 4096 / sizeof(std::uint64_t);
    const std::size_t tasks = (m_wordCount + kWordsPerTask - 1) / kWordsPerTask;
    runTasks(tasks, threads, [&](std::size_t task) {
        const std::size_t begin = task * kWordsPerTask;
        const std::size_t end = std::min(m_wordCount, begin + kWordsPerTask);
        if (!zero) {
            std::fill(m_words + begin, m_words + end, 0);
            return;
        }
        for (std::size_t i = begin; i < end; i += kWordsPerPage)
            m_words[i] = 0;
    });
}

} // namespace velorin::detail
