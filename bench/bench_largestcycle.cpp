// The largest record a search really writes: k = 280 from p = 3 enters, after 274,392 steps, a
// cycle of order 314,024 whose record is about 85 MB on one line. The real window on the offscreen
// platform runs the real Command4 with its 58 questions answered Oui and its boxes closed by OK;
// the run is checked end to end against the core's own record (the file byte for byte, the two
// boxes through QMessageBox::text(), the pane through TextPane::exactText(), the clipboard after
// select all and copy) and timed phase by phase. The core's phases (search, record, file) are
// timed alone as well, since inside the command they run back to back without a box between them.
//
// Memory: the peak resident size of the process (Linux's VmHWM, reset before each run) for the
// whole window run of the command (peak_rss_MB), then with the user's Ctrl+End, Ctrl+A, Ctrl+C
// after it (peak_with_copy_MB); and what the core's command alone adds to the memory it started
// with, behind a window that keeps nothing (core_peak_MB, core_peak_per_record). The benchmark
// keeps no copy of its own while it measures: it remembers each box by a hash of its text, and
// computes the record that it checks against only afterwards.
//
// Counters, in seconds unless named otherwise: the longest time the window did not process
// events (longest_freeze_s), from the last question to the timing box (search_tail_record_file_s),
// each record box from the previous box's close until it is painted (box1_s, box2_s), the pane
// (pane_s), then the user's Ctrl+End and Ctrl+A, Ctrl+C (scroll_end_s, copy_all_s); exact = 1 when
// every check held.
#include <benchmark/benchmark.h>

#include "windowbenchmain.h"

#include "peakmemory.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QHash>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "appsetup.h"
#include "arith/digitpower.h"
#include "common/window.h"
#include "common/codepage.h"
#include "common/resultfile.h"
#include "cycles/cyclecommand.h"
#include "cycles/cyclesearch.h"
#include "cycles/listecycle.h"
#include "selvane.h"
#include "textpane.h"

namespace {

constexpr std::int32_t kPower = 280;
const char* const kStart = "3";


double seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

using Clock = std::chrono::steady_clock;

velorin::SearchResult largestSearch(const velorin::DigitPowerMap& map)
{
    return velorin::searchCycle(kStart, map, velorin::kMillionLimits, [](std::int32_t, const std::string&) { return true; });
}

std::string largestRecord(const velorin::DigitPowerMap& map, const velorin::SearchResult& search)
{
    return velorin::cycleRecord(std::to_string(kPower), kStart, search.entry, search.order, map);
}

// The record as the core makes it, without any window.
const std::string& coreRecord()
{
    static const std::string record = [] {
        const velorin::DigitPowerMap map(kPower);
        return largestRecord(map, largestSearch(map));
    }();
    return record;
}

double residentMB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

// A window for the core's command that answers every question Oui and keeps nothing it is shown.
class ForgetfulWindow : public velorin::Window {
public:
    std::string field(velorin::Field which) const override
    {
        return which == velorin::Field::Ordrek ? std::to_string(kPower) : which == velorin::Field::Entier ? kStart : "17";
    }
    void setField(velorin::Field, const std::string&) override {}
    void setPane(const std::string&) override {}
    velorin::Answer show(const velorin::Message& message) override
    {
        return message.buttons == velorin::Buttons::YesNo ? velorin::Answer::Yes : velorin::Answer::Ok;
    }
    velorin::Stamp now() override { return {"18/12/2026 10:00:00", 0}; }
};

void BM_LargestCycleSearch(benchmark::State& state)
{
    const velorin::DigitPowerMap map(kPower);
    velorin::SearchResult result;
    for (auto _ : state)
        result = largestSearch(map);
    state.counters["order"] = result.order;
    state.counters["steps"] = result.step;
    state.counters["store_MB"] = static_cast<double>(result.storeBytes) / 1e6;
}

void BM_LargestCycleRecord(benchmark::State& state)
{
    const velorin::DigitPowerMap map(kPower);
    const auto search = largestSearch(map);
    std::string record;
    for (auto _ : state) {
        record = std::string();
        record = largestRecord(map, search);
    }
    state.counters["record_MB"] = static_cast<double>(record.size()) / 1e6;
}

// The whole command in the core, search, record, file and boxes, behind a window that keeps
// nothing: what it needs beyond the memory that it started with, against the record's size.
void BM_LargestCycleCommandCore(benchmark::State& state)
{
    const QTemporaryDir folder;
    double peak = 0;
    std::size_t recordBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(std::filesystem::path(folder.path().toStdString()) / "cycle.txt");
        ForgetfulWindow window;
        const double before = residentMB();
        resetPeakMemory();
        state.ResumeTiming();
        const velorin::CycleReport report = velorin::cycleUnMillion(window, std::filesystem::path(folder.path().toStdString()));
        peak = peakMemoryMB() - before;
        recordBytes = report.record.size();
    }
    state.counters["core_peak_MB"] = peak;
    state.counters["record_MB"] = static_cast<double>(recordBytes) / 1e6;
    // peakMemoryMB() counts in units of 2^20 bytes.
    state.counters["core_peak_per_record"] = peak * 1024.0 * 1024.0 / std::max<double>(1, static_cast<double>(recordBytes));
}

void BM_LargestCycleFile(benchmark::State& state)
{
    const QTemporaryDir folder;
    const std::filesystem::path file = std::filesystem::path(folder.path().toStdString()) / "cycle.txt";
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(file);
        state.ResumeTiming();
        if (velorin::appendRecord(file, coreRecord()))
            state.SkipWithError("the record could not be written");
    }
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
}

// The reference for the file: the same bytes, already in the file's code page, written to a new
// file unbuffered, as appendRecord writes them. The ratio shows what the conversion adds.
void BM_LargestCycleFileReference(benchmark::State& state)
{
    const QTemporaryDir folder;
    const std::filesystem::path file = std::filesystem::path(folder.path().toStdString()) / "cycle.txt";
    const std::string bytes = velorin::toCp1252(coreRecord()) + "\r\n";
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(file);
        state.ResumeTiming();
        std::FILE* out = std::fopen(file.c_str(), "ab");
        std::setvbuf(out, nullptr, _IONBF, 0);
        if (std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size())
            state.SkipWithError("the bytes could not be written");
        std::fclose(out);
    }
}

// Answers every box of the command as it opens, paints it first, and keeps when each opened. A
// box's text is kept as its length and hash, with the text itself only when it is short: a copy
// of the 85 MB box would count in the window's memory.
class Answerer {
public:
    struct Box {
        QString title;
        QString shortText; // the text when it has at most kKeptText characters
        qsizetype size = 0;
        size_t hash = 0;
        Clock::time_point shown; // painted
        Clock::time_point closed;
    };
    static constexpr qsizetype kKeptText = 4096;

    Answerer()
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
    }
    std::vector<Box> boxes;
    Clock::time_point lastTick;
    double longestGap = 0;

    void tick()
    {
        const auto now = Clock::now();
        longestGap = std::max(longestGap, seconds(now - lastTick));
        lastTick = now;
    }

private:
    void poll()
    {
        tick();
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box->property("answered").toBool())
            return;
        box->setProperty("answered", true);
        box->repaint();
        Box seen{box->windowTitle(), {}, 0, 0, Clock::now(), {}};
        const QString text = box->text();
        seen.size = text.size();
        seen.hash = qHash(text);
        if (text.size() <= kKeptText)
            seen.shortText = text;
        QAbstractButton* target = box->button(QMessageBox::Yes) ? box->button(QMessageBox::Yes) : box->button(QMessageBox::Ok);
        // The hash is the benchmark's own work: neither the box's time nor a freeze of the window.
        seen.closed = Clock::now();
        lastTick = seen.closed;
        boxes.push_back(std::move(seen));
        QMetaObject::invokeMethod(target, &QAbstractButton::click, Qt::QueuedConnection);
    }

    QTimer m_timer;
};

std::string fileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void BM_LargestCycleInWindow(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir folder;
        auto window = std::make_unique<Selvane>(folder.path().toStdString());
        window->show();
        window->findChild<QLineEdit*>(QStringLiteral("entier"))->setText(QString::fromLatin1(kStart));
        window->findChild<QLineEdit*>(QStringLiteral("ordrek"))->setText(QString::number(kPower));
        QApplication::processEvents();
        resetPeakMemory();
        state.ResumeTiming();

        Answerer answerer;
        const auto start = Clock::now();
        answerer.lastTick = start;
        window->findChild<QPushButton*>(QStringLiteral("Command4"))->click();
        const auto end = Clock::now();
        answerer.tick();
        state.counters["peak_rss_MB"] = peakMemoryMB();

        const auto& boxes = answerer.boxes;
        // 58 questions, the timing box, then the record in two boxes.
        const std::size_t n = boxes.size();
        if (n >= 4) {
            state.counters["search_tail_record_file_s"] = seconds(boxes[n - 3].shown - boxes[n - 4].closed);
            state.counters["box1_s"] = seconds(boxes[n - 2].shown - boxes[n - 3].closed);
            state.counters["box2_s"] = seconds(boxes[n - 1].shown - boxes[n - 2].closed);
            state.counters["pane_s"] = seconds(end - boxes[n - 1].closed);
        }
        state.counters["command_s"] = seconds(end - start);
        state.counters["longest_freeze_s"] = answerer.longestGap;

        TextPane* pane = window->pane();
        auto timed = [](auto&& action) {
            const auto from = Clock::now();
            action();
            return seconds(Clock::now() - from);
        };
        state.counters["scroll_end_s"] = timed([&] {
            pane->moveCursor(QTextCursor::End);
            pane->viewport()->repaint();
        });
        bool exact = pane->viewport()->rect().contains(pane->cursorRect().center());
        state.counters["copy_all_s"] = timed([&] {
            pane->selectAll();
            pane->copy();
        });
        state.counters["peak_with_copy_MB"] = peakMemoryMB();

        // The checks, once everything is measured.
        state.PauseTiming();
        const std::string& record = coreRecord();
        const QString expected = QString::fromStdString(record);
        exact = exact && n == 61 && boxes[n - 3].title.startsWith(QStringLiteral("Début du calcul: "));
        if (n == 61) {
            const QString first = expected.left(1022);
            const QStringView rest = QStringView(expected).mid(1022);
            exact = exact && boxes[n - 2].shortText == first && boxes[n - 1].size == rest.size()
                 && boxes[n - 1].hash == qHash(rest);
        }
        exact = exact && pane->exactText() == expected;
        exact = exact && QApplication::clipboard()->text() == expected;
        exact = exact && fileBytes(window->folders().results.path / "cycle.txt") == velorin::toCp1252(record) + "\r\n";
        state.counters["exact"] = exact;
        state.counters["record_MB"] = static_cast<double>(record.size()) / 1e6;
        window.reset();
        QApplication::clipboard()->clear();
        state.ResumeTiming();
    }
}

} // namespace

// The window first, while no record of the benchmark's own is in memory; the core's record, which
// it is checked against afterwards, then stays for the file benchmarks.
BENCHMARK(BM_LargestCycleInWindow)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LargestCycleCommandCore)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LargestCycleSearch)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LargestCycleRecord)->Unit(benchmark::kMillisecond)->Iterations(1);
// The argument only pairs the file's benchmark with its reference in the table: one record.
BENCHMARK(BM_LargestCycleFileReference)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LargestCycleFile)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

VELORIN_WINDOW_BENCHMARK_MAIN()
