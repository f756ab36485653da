// The wide kernels against the baseline ones, in one run: T_k of long texts and one step of an
// iteration on numbers (T_k of digit counts, with the counts of the image's digits, chained as
// the cycle search chains them), with the widest kernels the processor has, with AVX2, and with
// the baseline kernels alone, which are what a processor without AVX2 runs: the reference.
#include <benchmark/benchmark.h>

#include "randomdigits.h"

#include "arith/digitpower.h"
#include "arith/isa.h"
#include "arith/limbs.h"

namespace {

using velorin::detail::Isa;

bool runs(benchmark::State& state, Isa isa)
{
    if (velorin::detail::isaSupported(isa))
        return true;
    state.SkipWithError("this processor cannot run these kernels");
    return false;
}

void tk(benchmark::State& state, Isa isa)
{
    if (!runs(state, isa))
        return;
    const std::string p = randomDigits(static_cast<std::size_t>(state.range(0)));
    const velorin::DigitPowerMap map(static_cast<std::int32_t>(state.range(1)), isa);
    std::string out;
    for (auto _ : state) {
        map.apply(p, out);
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_Tk(benchmark::State& state) { tk(state, velorin::detail::bestIsa()); }
void BM_TkAvx2(benchmark::State& state) { tk(state, Isa::Avx2); }
void BM_TkBaselineReference(benchmark::State& state) { tk(state, Isa::Baseline); }

void step(benchmark::State& state, Isa isa)
{
    if (!runs(state, isa))
        return;
    const velorin::DigitPowerMap map(static_cast<std::int32_t>(state.range(0)), isa);
    velorin::detail::Natural value(map.imageWidth());
    velorin::detail::DigitCounts counts = map.countsOf(std::string_view("3"));
    for (auto _ : state)
        map.image(counts, value, counts);
    benchmark::DoNotOptimize(value.data());
    state.counters["limbs"] = static_cast<double>(map.imageWidth());
}

void BM_IterationStep(benchmark::State& state) { step(state, velorin::detail::bestIsa()); }
void BM_IterationStepAvx2(benchmark::State& state) { step(state, Isa::Avx2); }
void BM_IterationStepBaselineReference(benchmark::State& state) { step(state, Isa::Baseline); }

void texts(benchmark::internal::Benchmark* b)
{
    b->Args({1000, 3})->Args({1000, 39})->Args({32767, 39})->Unit(benchmark::kMicrosecond);
}

void powers(benchmark::internal::Benchmark* b)
{
    b->Arg(220)->Arg(380)->Arg(3000)->Unit(benchmark::kNanosecond);
}

} // namespace

BENCHMARK(BM_Tk)->Apply(texts);
BENCHMARK(BM_TkAvx2)->Apply(texts);
BENCHMARK(BM_TkBaselineReference)->Apply(texts);
BENCHMARK(BM_IterationStep)->Apply(powers);
BENCHMARK(BM_IterationStepAvx2)->Apply(powers);
BENCHMARK(BM_IterationStepBaselineReference)->Apply(powers);
BENCHMARK_MAIN();
