// T_k on long arguments: the counting map against the digit-by-digit definition, in one run.
#include <benchmark/benchmark.h>

#include "randomdigits.h"

#include "arith/digitpower.h"
#include "arith/powerfieldmap.h"
#include "models/literaldecimal.h"

namespace {

void BM_FastTk(benchmark::State& state)
{
    const std::string p = randomDigits(static_cast<std::size_t>(state.range(0)));
    const auto k = static_cast<std::int32_t>(state.range(1));
    const velorin::DigitPowerMap map(k);
    std::string out;
    for (auto _ : state) {
        map.apply(p, out);
        benchmark::DoNotOptimize(out.data());
    }
}

// The whole of what a command pays for one evaluation, the ten powers included.
void BM_FastTkWithSetup(benchmark::State& state)
{
    const std::string p = randomDigits(static_cast<std::size_t>(state.range(0)));
    const std::string power = std::to_string(state.range(1));
    for (auto _ : state)
        benchmark::DoNotOptimize(velorin::sommepuis(p, power).text.data());
}

void BM_LiteralTk(benchmark::State& state)
{
    const std::string p = randomDigits(static_cast<std::size_t>(state.range(0)));
    const auto k = static_cast<std::int32_t>(state.range(1));
    for (auto _ : state)
        benchmark::DoNotOptimize(velorin::sommepuisLiteral(p, k).data());
}

void cases(benchmark::internal::Benchmark* b)
{
    b->Args({1000, 3})->Args({1000, 11})->Args({1000, 39})->Args({32767, 39})->Unit(benchmark::kMicrosecond);
}

} // namespace

BENCHMARK(BM_FastTk)->Apply(cases);
BENCHMARK(BM_FastTkWithSetup)->Apply(cases);
BENCHMARK(BM_LiteralTk)->Apply(cases);
BENCHMARK_MAIN();
