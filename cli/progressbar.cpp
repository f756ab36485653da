#include "progressbar.h"

#include <algorithm>

#include <unistd.h>

#include "output.h"

namespace velorin::cli {
namespace {

constexpr int kBarCells = 40;
// Often enough to look alive, rarely enough to cost nothing.
constexpr std::chrono::milliseconds kRedrawEvery{100};

} // namespace

ProgressBar::ProgressBar(std::string label, std::chrono::milliseconds delay)
    : m_label(std::move(label)), m_terminal(::isatty(STDERR_FILENO) == 1), m_start(Clock::now()), m_delay(delay)
{
}

ProgressBar::~ProgressBar()
{
    if (m_drawnWidth > 0)
        (void)writeAll(STDERR_FILENO, "\r" + std::string(m_drawnWidth, ' ') + "\r");
}

void ProgressBar::update(std::uint64_t done, std::uint64_t total)
{
    if (!m_terminal || total == 0)
        return;
    const Clock::time_point now = Clock::now();
    if (now - m_start < m_delay)
        return;
    const int percent = static_cast<int>(std::min<std::uint64_t>(done, total) * 100 / total);
    if (percent == m_lastPercent || now - m_lastDrawn < kRedrawEvery)
        return;
    m_lastPercent = percent;
    m_lastDrawn = now;
    const int filled = percent * kBarCells / 100;
    std::string bar = m_label + " [" + std::string(static_cast<std::size_t>(filled), '#')
                    + std::string(static_cast<std::size_t>(kBarCells - filled), ' ') + "] "
                    + std::to_string(percent) + " %";
    // Bytes, at least as many as the columns the bar takes: erasing them clears it all.
    m_drawnWidth = std::max(m_drawnWidth, bar.size());
    (void)writeAll(STDERR_FILENO, "\r" + bar);
}

} // namespace velorin::cli
