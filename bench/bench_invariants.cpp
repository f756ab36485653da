// The perfect digital invariants of any length: single orders and ranges on every core, against
// the same search on one thread and against the plain search of the same method (one thread, the
// number layer's growing naturals and decimal texts, no residue), each result checked against the
// plain search where it runs, and the peak memory of each run.
//   bench_invariants --benchmark_filter=Goal    the goals: orders 100, 172 and 200, the range 1-90
#include <benchmark/benchmark.h>

#include "common/taskpool.h"
#include "invariants/invariantsearch.h"
#include "models/invariantsplain.h"
#include "peakmemory.h"

namespace {

std::vector<std::string> searchOrders(int first, int last, unsigned threads, std::size_t& total)
{
    std::vector<std::string> all;
    velorin::searchInvariants(first, last, threads, {}, [&](int, std::vector<std::string> numbers) {
        total += numbers.size();
        all.insert(all.end(), numbers.begin(), numbers.end());
        return true;
    });
    return all;
}

void searchRange(benchmark::State& state, unsigned threads)
{
    const int first = static_cast<int>(state.range(0));
    const int last = static_cast<int>(state.range(1));
    resetPeakMemory();
    std::size_t total = 0;
    for (auto _ : state) {
        total = 0;
        benchmark::DoNotOptimize(searchOrders(first, last, threads, total).data());
    }
    state.counters["found"] = static_cast<double>(total);
    state.counters["threads"] = threads;
    state.counters["peak_MB"] = peakMemoryMB();
}

// Single orders on every core and on one thread, checked against the plain search.
void search(benchmark::State& state, unsigned threads)
{
    const int k = static_cast<int>(state.range(0));
    resetPeakMemory();
    std::vector<std::string> found;
    for (auto _ : state) {
        found = velorin::invariantsOf(k, threads);
        benchmark::DoNotOptimize(found.data());
    }
    if (found != velorin::invariantsPlainSearch(k))
        state.SkipWithError("the search disagrees with the plain search");
    state.counters["found"] = static_cast<double>(found.size());
    state.counters["threads"] = threads;
    state.counters["peak_MB"] = peakMemoryMB();
}

void BM_Invariants(benchmark::State& state)
{
    search(state, velorin::machineThreads());
}

void BM_InvariantsOneThread(benchmark::State& state)
{
    search(state, 1);
}

void BM_PlainInvariantSearchReference(benchmark::State& state)
{
    const int k = static_cast<int>(state.range(0));
    std::vector<std::string> found;
    for (auto _ : state) {
        found = velorin::invariantsPlainSearch(k);
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["found"] = static_cast<double>(found.size());
}

void BM_InvariantOrders(benchmark::State& state)
{
    searchRange(state, velorin::machineThreads());
}

void BM_InvariantOrdersOneThread(benchmark::State& state)
{
    searchRange(state, 1);
}

// The goals, on every core: too long for the plain search, so against the same search on one
// thread only for the range (on one thread, order 200 would take about half an hour).
void BM_InvariantGoal(benchmark::State& state)
{
    searchRange(state, velorin::machineThreads());
}

} // namespace

BENCHMARK(BM_Invariants)->Arg(30)->Arg(40)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InvariantsOneThread)->Arg(30)->Arg(40)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainInvariantSearchReference)->Arg(30)->Arg(40)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InvariantOrders)->Args({1, 60})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_InvariantOrdersOneThread)->Args({1, 60})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_InvariantGoal)
    ->Args({100, 100})
    ->Args({1, 90})
    ->Args({172, 172})
    ->Args({200, 200})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

BENCHMARK_MAIN();
