// T_k on long arguments: the counting map against the digit-by-digit definition, in one run, with
// the widest kernels the processor has, with AVX2 alone, and with the baseline kernels (the
// reference of the wide ones: what a processor without AVX2 runs). Then the step of an iteration
// on numbers: T_k of digit counts, and the counts of the image's digits.
#include <benchmark/benchmark.h>

#include <random>

#include "arith/digitpower.h"
#include "arith/isa.h"
#include "arith/limbs.h"
#include "models/literaldecimal.h"

namespace {

using velorin::detail::Isa;

std::string randomDigits(std::size_t n)
{
    std::mt19937 random(static_cast<unsigned>(n));
    std::string digits(n, '0');
    for (auto& c : digits)
        c = static_cast<char>('0' + random() % 10);
    digits[0] = '7';
    return digits;
}

void tk(benchmark::State& state, Isa isa)
{
    if (!velorin::detail::isaSupported(isa)) {
        state.SkipWithError("this processor cannot run these kernels");
        return;
    }
    const std::string p = randomDigits(static_cast<std::size_t>(state.range(0)));
    const velorin::DigitPowerMap map(static_cast<std::int32_t>(state.range(1)), isa);
    std::string out;
    for (auto _ : state) {
        map.apply(p, out);
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_FastTk(benchmark::State& state) { tk(state, velorin::detail::bestIsa()); }
void BM_FastTkAvx2(benchmark::State& state) { tk(state, Isa::Avx2); }
void BM_FastTkBaselineReference(benchmark::State& state) { tk(state, Isa::Baseline); }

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

// One step of the cycle search at power k: the image of the counts of the iterate before, with
// the counts of its own digits, chained as the search chains them.
void step(benchmark::State& state, Isa isa)
{
    if (!velorin::detail::isaSupported(isa)) {
        state.SkipWithError("this processor cannot run these kernels");
        return;
    }
    const velorin::DigitPowerMap map(static_cast<std::int32_t>(state.range(0)), isa);
    velorin::detail::Natural value(map.imageWidth());
    velorin::detail::DigitCounts counts = map.countsOf(std::string_view("3"));
    velorin::detail::DigitCounts next;
    for (auto _ : state) {
        map.image(counts, value, next);
        counts = next;
    }
    benchmark::DoNotOptimize(value.data());
    state.counters["limbs"] = static_cast<double>(map.imageWidth());
}

void BM_IterationStep(benchmark::State& state) { step(state, velorin::detail::bestIsa()); }
void BM_IterationStepAvx2(benchmark::State& state) { step(state, Isa::Avx2); }
void BM_IterationStepBaselineReference(benchmark::State& state) { step(state, Isa::Baseline); }

void cases(benchmark::internal::Benchmark* b)
{
    b->Args({1000, 3})->Args({1000, 11})->Args({1000, 39})->Args({32767, 39})->Unit(benchmark::kMicrosecond);
}

void powers(benchmark::internal::Benchmark* b)
{
    b->Arg(220)->Arg(380)->Arg(3000)->Unit(benchmark::kNanosecond);
}

} // namespace

BENCHMARK(BM_FastTk)->Apply(cases);
BENCHMARK(BM_FastTkAvx2)->Apply(cases);
BENCHMARK(BM_FastTkBaselineReference)->Apply(cases);
BENCHMARK(BM_FastTkWithSetup)->Apply(cases);
BENCHMARK(BM_LiteralTk)->Apply(cases);
BENCHMARK(BM_IterationStep)->Apply(powers);
BENCHMARK(BM_IterationStepAvx2)->Apply(powers);
BENCHMARK(BM_IterationStepBaselineReference)->Apply(powers);
BENCHMARK_MAIN();
