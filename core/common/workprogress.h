#pragma once

// How far a search on several threads has gone: its parts report the work they end, and one
// sink hears the running total from one thread at a time.

#include <cstdint>
#include <functional>
#include <mutex>

namespace velorin {

// Called with the work done so far and the whole work, done never decreasing, last with done
// equal to total when the search ends normally.
using ProgressSink = std::function<void(std::uint64_t done, std::uint64_t total)>;

// Adds up the work of the parts of a search as they end. A search without a sink pays one test
// of an empty function per part, never per candidate: the parts are thousands of candidates or
// more, so the hook costs nothing measurable.
class WorkProgress {
public:
    WorkProgress(std::uint64_t total, const ProgressSink& sink) : m_total(total), m_sink(sink) {}
    WorkProgress(const WorkProgress&) = delete;
    WorkProgress& operator=(const WorkProgress&) = delete;

    // The first report, done 0, before any part has run.
    void start()
    {
        if (m_sink)
            m_sink(0, m_total);
    }

    // One part has ended with `work` of the total; safe from any thread.
    void ended(std::uint64_t work)
    {
        if (!m_sink)
            return;
        const std::lock_guard lock(m_lock);
        m_done += work;
        m_sink(m_done < m_total ? m_done : m_total, m_total);
    }

private:
    std::uint64_t m_total;
    const ProgressSink& m_sink;
    std::mutex m_lock;
    std::uint64_t m_done = 0;
};

} // namespace velorin
