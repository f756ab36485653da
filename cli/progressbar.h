#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace velorin::cli {

// A progress bar on standard error for a long computation, drawn only when standard error is a
// terminal and only once the computation has lasted `delay`: a short one, or one whose messages
// go to a file or a pipe, leaves nothing there. The bar is erased when the object goes, so that
// the results that follow start on a clean line.
class ProgressBar {
public:
    ProgressBar(std::string label, std::chrono::milliseconds delay);
    ~ProgressBar();
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    // How much of the work is done; called now and then, from one thread at a time.
    void update(std::uint64_t done, std::uint64_t total);

private:
    using Clock = std::chrono::steady_clock;

    std::string m_label;
    bool m_terminal;
    Clock::time_point m_start;
    Clock::duration m_delay;
    Clock::time_point m_lastDrawn{};
    int m_lastPercent = -1;
    std::size_t m_drawnWidth = 0;
};

} // namespace velorin::cli
