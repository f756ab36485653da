// The complete search for the perfect narcissistic numbers: orders 1 to 39 and 1 to 60 on every
// core against the same search on one thread, single orders on one thread against the plain
// enumeration of every multiset, each result checked against the reference table (orders 1 to 39)
// or against the known total (none beyond 39: 89 numbers in all, counting 0).
#include <benchmark/benchmark.h>

#include "common/taskpool.h"
#include "models/narcissisticplain.h"
#include "narcissistic/narcissisticsearch.h"
#include "narcissistic/narcissistictable.h"

namespace {

std::vector<std::string> tableNumbers(int k)
{
    std::vector<std::string> numbers;
    if (k > 39)
        return numbers;
    std::string current;
    for (const char c : velorin::narcissisticTable()[static_cast<std::size_t>(k - 1)].row) {
        if (c >= '0' && c <= '9') {
            current += c;
        } else if (!current.empty()) {
            numbers.push_back(current);
            current.clear();
        }
    }
    return numbers;
}

void searchOrders(benchmark::State& state, unsigned threads)
{
    const int first = static_cast<int>(state.range(0));
    const int last = static_cast<int>(state.range(1));
    std::vector<std::vector<std::string>> found;
    for (auto _ : state) {
        found = velorin::narcissisticNumbersOfOrders(first, last, threads);
        benchmark::DoNotOptimize(found.data());
    }
    std::size_t total = 0;
    for (int k = first; k <= last; ++k) {
        if (found[static_cast<std::size_t>(k - first)] != tableNumbers(k))
            state.SkipWithError("the search disagrees with the table");
        total += found[static_cast<std::size_t>(k - first)].size();
    }
    state.counters["found"] = static_cast<double>(total);
    state.counters["threads"] = threads;
}

// Every core of the machine.
void BM_NarcissisticOrders(benchmark::State& state)
{
    searchOrders(state, velorin::machineThreads());
}

void BM_NarcissisticOrdersOneThreadReference(benchmark::State& state)
{
    searchOrders(state, 1);
}

void BM_NarcissisticSearch(benchmark::State& state)
{
    const int k = static_cast<int>(state.range(0));
    std::vector<std::string> found;
    for (auto _ : state) {
        found = velorin::narcissisticNumbers(k, 1);
        benchmark::DoNotOptimize(found.data());
    }
    if (found != tableNumbers(k))
        state.SkipWithError("the search disagrees with the table");
    state.counters["found"] = static_cast<double>(found.size());
}

void BM_PlainSearchReference(benchmark::State& state)
{
    const int k = static_cast<int>(state.range(0));
    std::vector<std::string> found;
    for (auto _ : state) {
        found = velorin::narcissisticNumbersPlain(k);
        benchmark::DoNotOptimize(found.data());
    }
    if (found != tableNumbers(k))
        state.SkipWithError("the plain enumeration disagrees with the table");
}

} // namespace

BENCHMARK(BM_NarcissisticOrders)->Args({1, 39})->Args({1, 60})->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NarcissisticOrdersOneThreadReference)->Args({1, 39})->Args({1, 60})->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NarcissisticSearch)->Arg(10)->Arg(14)->Arg(18)->Arg(25)->Arg(30)->Arg(35)->Arg(39)->Arg(40)->Arg(45)->Arg(50)->Arg(60)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSearchReference)->Arg(10)->Arg(14)->Arg(18)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
