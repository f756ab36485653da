/*
 * Shows the progress of a computation from a second thread, so that the computing thread only
 * stores two atomic counts. The first update() starts that thread, which wakes every 100 ms,
 * builds the text with line() and writes it when it differs from the last one. The mutex m_screen
 * guards the drawn state and the terminal against whileErased(). The destructor stops and joins
 * the thread before it erases the bar.
 */
#include "progressbar.h"

#include <algorithm>
#include <csignal>

#include <sys/ioctl.h>
#include <unistd.h>

#include "helptext.h"
#include "output.h"

namespace velorin::cli {
namespace {

using namespace std::chrono_literals;

// Often enough to look alive, rarely enough to cost nothing.
constexpr auto kRedrawEvery = 100ms;
constexpr auto kShowAfter = 1s;
constexpr auto kPlainLineEvery = 5s;
constexpr std::size_t kDefaultColumns = 80;
// Erases the line the cursor is on from its start.
constexpr std::string_view kEraseLine = "\r\x1b[K";

std::atomic<bool> g_resized{false};

extern "C" void noteResize(int)
{
    // The handler only sets a flag; the drawing thread measures the terminal later, outside signal
    // context.
    g_resized.store(true, std::memory_order_relaxed);
}

std::size_t terminalColumns()
{
    winsize size{};
    if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return kDefaultColumns;
}

// SIGWINCH noted for as long as a bar may be drawn, the previous handler back afterwards.
class ResizeWatch {
public:
    ResizeWatch()
    {
        struct sigaction action {};
        action.sa_handler = noteResize;
        sigemptyset(&action.sa_mask);
        // SA_RESTART lets system calls interrupted by a resize resume, where the rest of the
        // program might otherwise see EINTR.
        action.sa_flags = SA_RESTART;
        ::sigaction(SIGWINCH, &action, &m_before);
    }
    ~ResizeWatch() { ::sigaction(SIGWINCH, &m_before, nullptr); }
    ResizeWatch(const ResizeWatch&) = delete;
    ResizeWatch& operator=(const ResizeWatch&) = delete;

private:
    struct sigaction m_before {};
};

} // namespace

std::string durationText(std::chrono::seconds duration)
{
    const auto total = std::max<std::int64_t>(duration.count(), 0);
    const auto two = [](std::int64_t value) { return (value < 10 ? "0" : "") + std::to_string(value); };
    // 3599 seconds give "59:59" and 3723 give "1:02:03"; the leading unit is not padded.
    if (total < 3600)
        return std::to_string(total / 60) + ":" + two(total % 60);
    return std::to_string(total / 3600) + ":" + two(total / 60 % 60) + ":" + two(total % 60);
}

ProgressBar::ProgressBar(std::string label, ProgressMode mode)
    : m_label(std::move(label)),
      m_terminal(::isatty(STDERR_FILENO) == 1),
      m_mayDraw(mode == ProgressMode::Forced || (mode == ProgressMode::Auto && m_terminal)),
      m_start(Clock::now())
{
}

ProgressBar::~ProgressBar()
{
    // Without any update() there is no thread and nothing on the screen.
    if (!m_drawer.joinable())
        return;
    m_drawer.request_stop();
    m_wake.notify_all();
    // Joined before the erase, as a last redraw could otherwise bring the bar back.
    m_drawer.join();
    const std::lock_guard lock(m_screen);
    erase();
}

void ProgressBar::update(std::uint64_t done, std::uint64_t total)
{
    if (!m_mayDraw)
        return;
    m_total.store(total, std::memory_order_relaxed);
    // The cap keeps the fraction in line() at 1 or below; above it, the unsigned cells - filled
    // would wrap. Relaxed order is enough, as the counts only feed a display.
    m_done.store(std::min(done, total), std::memory_order_relaxed);
    std::call_once(m_drawerStarted, [this] { m_drawer = std::jthread([this](std::stop_token stop) { draw(stop); }); });
}

ProgressSink ProgressBar::sink()
{
    if (!mayDraw())
        return {};
    // The sink holds this, so it must not outlive the bar.
    return [this](std::uint64_t done, std::uint64_t total) { update(done, total); };
}

void ProgressBar::erase()
{
    if (!m_drawn)
        return;
    (void)writeAll(STDERR_FILENO, kEraseLine);
    m_drawn = false;
    // Forgetting the last text makes the next redraw write even when the text has not changed.
    m_lastLine.clear();
}

std::string ProgressBar::line(std::size_t columns, Clock::time_point now) const
{
    const std::uint64_t total = m_total.load(std::memory_order_relaxed);
    const std::uint64_t done = m_done.load(std::memory_order_relaxed);
    const double fraction = total == 0 ? 0.0 : static_cast<double>(done) / static_cast<double>(total);
    const auto spent = std::chrono::duration_cast<std::chrono::seconds>(now - m_start);
    std::string left = "?";
    if (done > 0) {
        // Assumes a steady pace: 25 of 100 done after 10 s leaves 10 × 0.75 / 0.25 = 30 s. The
        // added half second turns the cast's truncation into rounding, and done > 0 avoids a
        // division by zero.
        const auto rest = std::chrono::duration<double>(now - m_start) * (1.0 - fraction) / fraction;
        left = durationText(std::chrono::duration_cast<std::chrono::seconds>(rest + 500ms));
    }
    const std::string percent = std::to_string(static_cast<int>(fraction * 100)) + " %";
    const std::string times = "écoulé " + durationText(spent) + ", reste " + left;
    if (columns == 0) // a plain line
        return m_label + " : " + percent + ", " + times;
    const std::string tail = " " + percent + "  " + times;
    const auto barOf = [&](std::size_t cells) {
        const auto filled = static_cast<std::size_t>(fraction * static_cast<double>(cells));
        return "[" + std::string(filled, '#') + std::string(cells - filled, '-') + "]";
    };
    const std::size_t tailColumns = columnsOf(tail);
    const std::size_t labelColumns = columnsOf(m_label) + 1;
    // The layouts go from widest to narrowest; the 2 stands for the brackets, the 10 for the
    // fewest cells worth drawing beside a label. With 79 columns, a label of 19 with its blank and
    // a tail of 30, the bar gets 28 cells, 7 of them filled at 25 %.
    if (labelColumns + tailColumns + 2 + 10 <= columns)
        return m_label + " " + barOf(columns - labelColumns - tailColumns - 2) + tail;
    if (tailColumns + 2 + 5 <= columns)
        return barOf(columns - tailColumns - 2) + tail;
    // The tail opens with a blank that separates it from the bar; without a bar it is dropped,
    // hence the one column less.
    if (columnsOf(tail) - 1 <= columns)
        return tail.substr(1);
    return percent.size() <= columns ? percent : "";
}

void ProgressBar::draw(std::stop_token stop)
{
    const ResizeWatch watch;
    std::size_t columns = terminalColumns();
    Clock::time_point nextPlainLine = m_start + kShowAfter;
    // No other thread locks this mutex; it exists because the wait needs one. The predicate is
    // always false, so only the timeout or a stop request ends the wait.
    std::mutex sleep;
    std::unique_lock sleeping(sleep);
    for (;;) {
        // Wakes at the redraw time, or at once when the computation has ended.
        m_wake.wait_for(sleeping, stop, kRedrawEvery, [] { return false; });
        if (stop.stop_requested())
            return;
        const Clock::time_point now = Clock::now();
        if (now - m_start < kShowAfter || m_total.load(std::memory_order_relaxed) == 0)
            continue;
        // Held through the comparison and the write, so output from whileErased() cannot land in
        // the middle of a redraw.
        const std::lock_guard lock(m_screen);
        if (!m_terminal) {
            if (now >= nextPlainLine) {
                (void)writeAll(STDERR_FILENO, line(0, now) + "\n");
                nextPlainLine = now + kPlainLineEvery;
            }
            continue;
        }
        if (g_resized.exchange(false, std::memory_order_relaxed)) {
            columns = terminalColumns();
            erase();
        }
        // Never 0, which would ask line() for the plain form.
        const std::string text = line(columns > 1 ? columns - 1 : 1, now);
        if (text == m_lastLine)
            continue;
        (void)writeAll(STDERR_FILENO, std::string(kEraseLine) + text);
        m_drawn = true;
        m_lastLine = text;
    }
}

} // namespace velorin::cli
