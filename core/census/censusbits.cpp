#include "census/censusbits.h"

#include <algorithm>

#include "common/taskpool.h"

namespace velorin::detail {

CensusBits::CensusBits(std::size_t count, unsigned threads)
    : m_wordCount((count + 63) / 64), m_words(new std::uint64_t[m_wordCount])
{
    // Left uninitialised by new[], the pages are first touched here, by every thread at once.
    constexpr std::size_t kWordsPerTask = std::size_t{1} << 18; // 2 MB
    const std::size_t tasks = (m_wordCount + kWordsPerTask - 1) / kWordsPerTask;
    runTasks(tasks, threads, [&](std::size_t task) {
        const std::size_t begin = task * kWordsPerTask;
        std::fill(m_words.get() + begin, m_words.get() + std::min(m_wordCount, begin + kWordsPerTask), 0);
    });
}

} // namespace velorin::detail
