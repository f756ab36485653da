#pragma once

// The progress of a long computation on standard error.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

#include "common/workprogress.h"
#include "results.h"

namespace velorin::cli {

// A bar on standard error while a computation runs: drawn only when standard error is a terminal
// (or with --progress) and only once the computation has lasted a second, so that a short one
// leaves nothing. A thread of its own redraws it in place at most ten times a second, at the
// terminal's width (read at the start and again after SIGWINCH) less one column, so that the
// terminal never wraps it: the label, the bar, the percentage, the time spent and an estimate of
// the time left. It is erased when the object goes, so that what follows starts on a clean line.
// With --progress on anything but a terminal, a plain line every few seconds takes its place.
class ProgressBar {
public:
    ProgressBar(std::string label, ProgressMode mode);
    ~ProgressBar();
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    // Whether anything may ever be drawn: the computation need not report otherwise.
    bool mayDraw() const { return m_mayDraw; }

    // How much of the work is done; from one thread at a time. The first call starts the thread
    // that draws, so that a computation that never reports (a short cycle search, one of many
    // values read from standard input) costs no thread.
    void update(std::uint64_t done, std::uint64_t total);
    // The same as a sink for the core's searches.
    ProgressSink sink();

    // Runs write with the bar erased, for what goes to a terminal beside it; the next redraw
    // brings it back.
    template <typename Write>
    auto whileErased(Write&& write)
    {
        const std::lock_guard lock(m_screen);
        erase();
        return write();
    }

private:
    using Clock = std::chrono::steady_clock;

    void draw(std::stop_token stop);
    void erase();
    std::string line(std::size_t columns, Clock::time_point now) const;

    std::string m_label;
    bool m_terminal;
    bool m_mayDraw;
    Clock::time_point m_start;
    std::atomic<std::uint64_t> m_done{0};
    std::atomic<std::uint64_t> m_total{0};
    std::mutex m_screen; // the drawing and whatever else writes to the terminal
    std::condition_variable_any m_wake;
    bool m_drawn = false;
    std::string m_lastLine;
    std::once_flag m_drawerStarted;
    std::jthread m_drawer;
};

// "0:07", "1:02:03": a duration as the bar shows it.
std::string durationText(std::chrono::seconds duration);

} // namespace velorin::cli
