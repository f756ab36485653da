// The complete search for the perfect narcissistic numbers, order by order and for all orders at
// once, each result checked against the reference table; and the plain enumeration of every
// multiset, the reference that the pruning is measured against, on the orders it can reach.
#include <benchmark/benchmark.h>

#include "models/narcissisticplain.h"
#include "reference/narcissisticsearch.h"
#include "reference/narcissistictable.h"

namespace {

std::vector<std::string> tableNumbers(int k)
{
    std::vector<std::string> numbers;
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

void BM_NarcissisticSearch(benchmark::State& state)
{
    const int k = static_cast<int>(state.range(0));
    std::vector<std::string> found;
    for (auto _ : state) {
        found = velorin::narcissisticNumbers(k);
        benchmark::DoNotOptimize(found.data());
    }
    if (found != tableNumbers(k))
        state.SkipWithError("the search disagrees with the table");
    state.counters["found"] = static_cast<double>(found.size());
}

void BM_NarcissisticSearchAllOrders(benchmark::State& state)
{
    std::size_t total = 0;
    bool agrees = true;
    for (auto _ : state) {
        total = 0;
        for (int k = 1; k <= velorin::kMaxNarcissisticOrder; ++k) {
            const auto found = velorin::narcissisticNumbers(k);
            agrees = agrees && found == tableNumbers(k);
            total += found.size();
        }
    }
    if (!agrees)
        state.SkipWithError("the search disagrees with the table");
    // The 88 numbers and 0.
    state.counters["found"] = static_cast<double>(total);
}

void BM_PlainSearch(benchmark::State& state)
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

BENCHMARK(BM_NarcissisticSearch)->DenseRange(3, 39)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NarcissisticSearchAllOrders)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSearch)->Arg(10)->Arg(14)->Arg(18)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
