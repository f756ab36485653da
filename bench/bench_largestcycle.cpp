// The largest record a search really writes: k = 280 from p = 3 enters, after 274,392 steps, a
// cycle of order 314,024 whose record is about 85 MB on one line. The real window on the offscreen
// platform runs the real Command4 with its 58 questions answered Oui and its boxes closed by OK;
// the run is checked end to end against the core's own record (the file byte for byte, the two
// boxes through QMessageBox::text(), the pane through TextPane::exactText(), the clipboard after
// select all and copy) and timed phase by phase. The core's phases (search, record, file) are
// timed alone as well, since inside the command they run back to back without a box between them.
//
// Counters, in seconds unless named otherwise: the longest time the window did not process
// events (longest_freeze_s), from the last question to the timing box (search_tail_record_file_s),
// each record box from the previous box's close until it is painted (box1_s, box2_s), the pane
// (pane_s), then the user's Ctrl+End and Ctrl+A, Ctrl+C (scroll_end_s, copy_all_s); exact = 1 when
// every check held; peak_rss_MB for the run.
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
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "appsetup.h"
#include "arith/digitpower.h"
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

// The record as the core makes it, without any window.
const std::string& coreRecord()
{
    static const std::string record = [] {
        const velorin::DigitPowerMap map(kPower);
        const auto search = velorin::searchCycle(kStart, map, velorin::kMillionLimits,
                                                 [](std::int32_t, const std::string&) { return true; });
        return velorin::cycleRecord(std::to_string(kPower), kStart, search.order,
                                    velorin::ListeCycle(search.entry, search.order, map));
    }();
    return record;
}

void BM_LargestCycleSearch(benchmark::State& state)
{
    const velorin::DigitPowerMap map(kPower);
    velorin::SearchResult result;
    for (auto _ : state)
        result = velorin::searchCycle(kStart, map, velorin::kMillionLimits, [](std::int32_t, const std::string&) { return true; });
    state.counters["order"] = result.order;
    state.counters["steps"] = result.step;
    state.counters["store_MB"] = static_cast<double>(result.storeBytes) / 1e6;
}

void BM_LargestCycleRecord(benchmark::State& state)
{
    const velorin::DigitPowerMap map(kPower);
    const auto search = velorin::searchCycle(kStart, map, velorin::kMillionLimits, [](std::int32_t, const std::string&) { return true; });
    std::string record;
    for (auto _ : state)
        record = velorin::cycleRecord(std::to_string(kPower), kStart, search.order,
                                      velorin::ListeCycle(search.entry, search.order, map));
    state.counters["record_MB"] = static_cast<double>(record.size()) / 1e6;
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

// Answers every box of the command as it opens, paints it first, and keeps when each opened.
class Answerer {
public:
    struct Box {
        QString title;
        QString text;
        Clock::time_point shown; // painted
        Clock::time_point closed;
    };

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
        Box seen{box->windowTitle(), box->text(), Clock::now(), {}};
        QAbstractButton* target = box->button(QMessageBox::Yes) ? box->button(QMessageBox::Yes) : box->button(QMessageBox::Ok);
        seen.closed = Clock::now();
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
    const std::string& record = coreRecord();
    const QString expected = QString::fromStdString(record);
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

        const auto& boxes = answerer.boxes;
        // 58 questions, the timing box, then the record in two boxes.
        const std::size_t n = boxes.size();
        bool exact = n == 61 && boxes[n - 3].title.startsWith(QStringLiteral("Début du calcul: "));
        if (n >= 3) {
            state.counters["search_tail_record_file_s"] = seconds(boxes[n - 3].shown - boxes[n - 4].closed);
            state.counters["box1_s"] = seconds(boxes[n - 2].shown - boxes[n - 3].closed);
            state.counters["box2_s"] = seconds(boxes[n - 1].shown - boxes[n - 2].closed);
            state.counters["pane_s"] = seconds(end - boxes[n - 1].closed);
            exact = exact && boxes[n - 2].text.size() == 1022 && boxes[n - 2].text + boxes[n - 1].text == expected;
        }
        state.counters["command_s"] = seconds(end - start);
        state.counters["longest_freeze_s"] = answerer.longestGap;

        TextPane* pane = window->pane();
        exact = exact && pane->exactText() == expected;
        exact = exact && fileBytes(window->appFolder() / "cycle.txt") == velorin::toCp1252(record) + "\r\n";

        auto timed = [](auto&& action) {
            const auto from = Clock::now();
            action();
            return seconds(Clock::now() - from);
        };
        state.counters["scroll_end_s"] = timed([&] {
            pane->moveCursor(QTextCursor::End);
            pane->viewport()->repaint();
        });
        exact = exact && pane->viewport()->rect().contains(pane->cursorRect().center());
        state.counters["copy_all_s"] = timed([&] {
            pane->selectAll();
            pane->copy();
        });
        exact = exact && QApplication::clipboard()->text() == expected;
        state.counters["exact"] = exact;
        state.counters["record_MB"] = static_cast<double>(record.size()) / 1e6;
        state.counters["peak_rss_MB"] = peakMemoryMB();

        state.PauseTiming();
        window.reset();
        QApplication::clipboard()->clear();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_LargestCycleSearch)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LargestCycleRecord)->Unit(benchmark::kMillisecond)->Iterations(1);
// The argument only pairs the file's benchmark with its reference in the table: one record.
BENCHMARK(BM_LargestCycleFileReference)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LargestCycleFile)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LargestCycleInWindow)->Unit(benchmark::kMillisecond)->Iterations(1);

VELORIN_WINDOW_BENCHMARK_MAIN()
