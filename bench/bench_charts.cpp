// The window's two charts, on the offscreen platform: what drawing adds to the computation. Each
// chart is timed from the menu's click to its first painting (window, task, polling, series,
// axes, decimation, painting), beside the core's computation of the same series alone, in the
// same run; the difference is the drawing. The redraw after a resize is the work of a zoom.
//
// Figures (AMD EPYC, 15 cores, shared with other builds: load average 50 to 70 during the runs,
// so the computations themselves vary by a third between runs; the work after the task does not):
//   itinerary k = 220, p = 2 (428,678 values, 1,116 to 1,142 drawn): the series 85–122 ms, the
//     window from the click to its first painting 111–160 ms; after the task 9 ms; a redraw
//     (decimation, line, painting) 9.7–11.6 ms; its data as tab-separated text (96 MB) 92 ms.
//   census k = 1 to 38 (556 cycles): the series 8.6–38 s, the window 8.7–38.8 s (+0.17 to +1.5 s,
//     the spread of the census itself); after the task 7 ms.
#include <benchmark/benchmark.h>

#include "windowbenchmain.h"

#include <chrono>

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtCharts/QChartView>

#include "arith/digitpower.h"
#include "census/censusseries.h"
#include "charts/censuswindow.h"
#include "charts/itinerarywindow.h"
#include "common/taskpool.h"
#include "cycles/cyclesearch.h"
#include "cycles/itineraryseries.h"

namespace {

void waitUntilDrawn(QWidget& chart)
{
    QPushButton* exporter = chart.findChild<QPushButton*>(QStringLiteral("cmdExporter"));
    // Sleeping between events as the program's event loop does: a loop that spun would take a
    // core from the computation.
    while (!exporter->isEnabled())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // Painted once, as the screen would show it.
    benchmark::DoNotOptimize(chart.findChild<QChartView*>()->grab());
}

void BM_ItinerarySeries220(benchmark::State& state)
{
    const velorin::DigitPowerMap map(220);
    for (auto _ : state)
        benchmark::DoNotOptimize(velorin::itinerarySeries("2", map, velorin::kMillionLimits, [](double) { return true; }));
}
BENCHMARK(BM_ItinerarySeries220)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ItineraryWindow220(benchmark::State& state)
{
    QWidget owner;
    for (auto _ : state) {
        auto* chart = new ItineraryWindow(&owner, "220", 220, "2");
        chart->show();
        waitUntilDrawn(*chart);
        state.PauseTiming();
        delete chart;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ItineraryWindow220)->Unit(benchmark::kMillisecond)->UseRealTime();

// A new width: the visible steps decimated again, the line replaced and painted.
void BM_ItineraryRedraw220(benchmark::State& state)
{
    QWidget owner;
    auto* chart = new ItineraryWindow(&owner, "220", 220, "2");
    chart->show();
    waitUntilDrawn(*chart);
    int width = chart->width();
    for (auto _ : state) {
        width += (width % 2 == 0) ? 13 : -13;
        chart->resize(width, chart->height());
        QApplication::processEvents();
        benchmark::DoNotOptimize(chart->findChild<QChartView*>()->grab());
    }
    state.counters["points"] = static_cast<double>(chart->drawn().size());
    delete chart;
}
BENCHMARK(BM_ItineraryRedraw220)->Unit(benchmark::kMillisecond)->UseRealTime();

// What "Copier les données" computes on the window's thread: every value printed again.
void BM_ItineraryTsv220(benchmark::State& state)
{
    const velorin::DigitPowerMap map(220);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string tsv = velorin::itineraryTsv("2", map, 428677);
        bytes = tsv.size();
        benchmark::DoNotOptimize(tsv.data());
    }
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_ItineraryTsv220)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_CensusSeries1to38(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(velorin::censusSeries(1, 38, velorin::machineThreads(), [](double) { return true; }));
}
BENCHMARK(BM_CensusSeries1to38)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_CensusWindow1to38(benchmark::State& state)
{
    QWidget owner;
    for (auto _ : state) {
        auto* chart = new CensusWindow(&owner, 1, 38);
        chart->show();
        waitUntilDrawn(*chart);
        state.PauseTiming();
        state.counters["cycles"] = static_cast<double>(chart->rows().size());
        delete chart;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CensusWindow1to38)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The two side by side, alternating, so that a busy machine slows both alike: the counters are
// the mean of each and of what the window adds.
template <typename Core, typename Window>
void alternate(benchmark::State& state, Core core, Window window)
{
    using Clock = std::chrono::steady_clock;
    double coreMs = 0;
    double windowMs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        core();
        const auto t1 = Clock::now();
        window();
        const auto t2 = Clock::now();
        coreMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
        windowMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["core_ms"] = coreMs / n;
    state.counters["window_ms"] = windowMs / n;
    state.counters["drawing_ms"] = (windowMs - coreMs) / n;
}

void BM_ItineraryDrawing220(benchmark::State& state)
{
    const velorin::DigitPowerMap map(220);
    QWidget owner;
    alternate(
        state, [&] { benchmark::DoNotOptimize(velorin::itinerarySeries("2", map, velorin::kMillionLimits, [](double) { return true; })); },
        [&] {
            auto* chart = new ItineraryWindow(&owner, "220", 220, "2");
            chart->show();
            waitUntilDrawn(*chart);
            delete chart;
        });
}
BENCHMARK(BM_ItineraryDrawing220)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_CensusDrawing1to38(benchmark::State& state)
{
    QWidget owner;
    alternate(
        state, [] { benchmark::DoNotOptimize(velorin::censusSeries(1, 38, velorin::machineThreads(), [](double) { return true; })); },
        [&] {
            auto* chart = new CensusWindow(&owner, 1, 38);
            chart->show();
            waitUntilDrawn(*chart);
            delete chart;
        });
}
BENCHMARK(BM_CensusDrawing1to38)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(4);

// The work after the computation alone, free of the computation's noise on a busy machine: from
// the moment the window sees its task finished (the result taken, the series, axes and
// decimation made) to the chart painted once.
template <typename ChartWindowType>
class Timed : public ChartWindowType {
public:
    using ChartWindowType::ChartWindowType;
    std::chrono::steady_clock::time_point finished;

protected:
    void finishTask() override
    {
        finished = std::chrono::steady_clock::now();
        ChartWindowType::finishTask();
    }
};

template <typename ChartWindowType, typename... Arguments>
void afterTheTask(benchmark::State& state, Arguments... arguments)
{
    QWidget owner;
    double ms = 0;
    for (auto _ : state) {
        auto* chart = new Timed<ChartWindowType>(&owner, arguments...);
        chart->show();
        waitUntilDrawn(*chart);
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - chart->finished).count();
        state.PauseTiming();
        delete chart;
        state.ResumeTiming();
    }
    state.counters["after_task_ms"] = ms / static_cast<double>(state.iterations());
}

void BM_ItineraryAfterTheTask220(benchmark::State& state)
{
    afterTheTask<ItineraryWindow>(state, std::string("220"), std::int32_t{220}, std::string("2"));
}
BENCHMARK(BM_ItineraryAfterTheTask220)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_CensusAfterTheTask1to38(benchmark::State& state) { afterTheTask<CensusWindow>(state, 1, 38); }
BENCHMARK(BM_CensusAfterTheTask1to38)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

VELORIN_WINDOW_BENCHMARK_MAIN()
