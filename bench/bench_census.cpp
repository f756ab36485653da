// The census of every cycle of T_k, in one run: on one thread and on every core, for k = 12 to
// 38 (the ratio of the two at k = 30 and 38 is how far the census spreads over the cores), on
// every core past 38 where the sums take four limbs (45 and 50), with its marks in slices (k = 38
// in four passes), and for every power from 1 to 16 and from 1 to 20 at once; against the plain
// single-threaded census of the tests (the set of the images of all multisets, each followed
// with a map of values), which runs on the powers up to 16 only: its set and map hold every value
// of T_k on the multisets, 14 million at k = 20 (17 s and 1.5 GB), 273 million at k = 30.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "models/censusmodel.h"
#include "common/taskpool.h"
#include "census/census.h"
#include "peakmemory.h"

namespace {

using Census = std::vector<std::vector<std::string>>;

void report(benchmark::State& state, const Census& census)
{
    std::size_t members = 0;
    for (const auto& cycle : census)
        members += cycle.size();
    state.counters["cycles"] = static_cast<double>(census.size());
    state.counters["members"] = static_cast<double>(members);
    state.counters["peak_rss_MB"] = peakMemoryMB();
}

void runCensus(benchmark::State& state, unsigned threads, std::uint64_t memory = velorin::defaultCensusMemory())
{
    const int k = static_cast<int>(state.range(0));
    Census census;
    resetPeakMemory();
    for (auto _ : state) {
        census = velorin::censusOfCycles(k, threads, memory);
        benchmark::DoNotOptimize(census.data());
    }
    report(state, census);
}

void BM_CensusOneThread(benchmark::State& state)
{
    runCensus(state, 1);
}

void BM_CensusAllCores(benchmark::State& state)
{
    runCensus(state, velorin::machineThreads());
    state.counters["threads"] = velorin::machineThreads();
}

// The marks in four slices, a pass each: what a census costs beyond its memory.
void BM_CensusInFourSlices(benchmark::State& state)
{
    const int k = static_cast<int>(state.range(0));
    const velorin::CensusPlan whole = velorin::censusPlan(k, velorin::machineThreads(), velorin::defaultCensusMemory());
    const std::uint64_t memory = whole.fixedBytes + whole.markBytes / 4 + 64;
    runCensus(state, velorin::machineThreads(), memory);
    state.counters["passes"] = static_cast<double>(velorin::censusPlan(k, velorin::machineThreads(), memory).passes);
}

void BM_CensusPlainReference(benchmark::State& state)
{
    const int k = static_cast<int>(state.range(0));
    Census census;
    resetPeakMemory();
    for (auto _ : state) {
        census = velorin::test::plainCensusOfCycles(k);
        benchmark::DoNotOptimize(census.data());
    }
    report(state, census);
}

// Every power from 1 to K, one census after the other, on every core.
void BM_EveryPowerUpTo(benchmark::State& state)
{
    const int last = static_cast<int>(state.range(0));
    std::size_t cycles = 0;
    for (auto _ : state) {
        cycles = 0;
        for (int k = 1; k <= last; ++k)
            cycles += velorin::censusOfCycles(k, velorin::machineThreads()).size();
    }
    state.counters["cycles"] = static_cast<double>(cycles);
}

void BM_EveryPowerUpToPlainReference(benchmark::State& state)
{
    const int last = static_cast<int>(state.range(0));
    std::size_t cycles = 0;
    for (auto _ : state) {
        cycles = 0;
        for (int k = 1; k <= last; ++k)
            cycles += velorin::test::plainCensusOfCycles(k).size();
    }
    state.counters["cycles"] = static_cast<double>(cycles);
}

} // namespace

BENCHMARK(BM_CensusOneThread)->Arg(12)->Arg(16)->Arg(20)->Arg(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CensusOneThread)->Arg(38)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CensusAllCores)->Arg(12)->Arg(16)->Arg(20)->Arg(30)->Arg(38)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CensusAllCores)->Arg(45)->Arg(50)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CensusInFourSlices)->Arg(38)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CensusPlainReference)->Arg(12)->Arg(16)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EveryPowerUpTo)->Arg(16)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EveryPowerUpToPlainReference)->Arg(16)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
