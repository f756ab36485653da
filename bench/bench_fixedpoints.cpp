// The fixed-point search, in one run: the system's search on every core against the same search
// on one thread, against the literal algorithm (string T_k, digit by digit, for every candidate)
// and against a plain loop on native 64-bit integers. And the candidate test of long candidates
// (the limb search, one thread) with the widest kernels, with AVX2 and with the baseline ones.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "arith/isa.h"
#include "common/taskpool.h"
#include "fixedpoints/enumeration.h"
#include "fixedpoints/fastsearch.h"
#include "models/stringcandidatetest.h"

namespace {

velorin::SearchPlan planFor(std::int64_t k)
{
    return velorin::fixedPointRequest(std::to_string(k)).plan;
}

void searchOn(benchmark::State& state, unsigned threads)
{
    const velorin::SearchPlan plan = planFor(state.range(0));
    std::size_t found = 0;
    for (auto _ : state) {
        found = velorin::fixedPointsOf(plan, threads).size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = static_cast<double>(found);
    state.counters["threads"] = threads;
}

// Every core of the machine.
void BM_SystemSearch(benchmark::State& state)
{
    searchOn(state, velorin::machineThreads());
}

void BM_SystemOneThreadReference(benchmark::State& state)
{
    searchOn(state, 1);
}

// The same candidate test on texts with the counting T_k: what the texts alone cost.
void BM_StringCountingSearch(benchmark::State& state)
{
    const velorin::SearchPlan plan = planFor(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(velorin::stringSearch(plan, velorin::kFirstSize, plan.lastSize, velorin::StringTk::Counting));
}

// The literal algorithm on every size would take hours, so each size runs an even sample of its
// candidates (every stride-th one) and its time is scaled by the size's whole count: the reported
// time is the estimate for the whole search.
void BM_LiteralSearchScaled(benchmark::State& state)
{
    const velorin::SearchPlan plan = planFor(state.range(0));
    constexpr std::int64_t kSamplePerSize = 300;
    const velorin::StringCandidateTest test(plan, velorin::StringTk::Literal);
    for (auto _ : state) {
        double whole = 0;
        for (int n = velorin::kFirstSize; n <= plan.lastSize; ++n) {
            const std::int64_t count = velorin::candidateCount(n);
            const std::int64_t stride = count > kSamplePerSize ? count / kSamplePerSize : 1;
            std::int64_t index = 0;
            std::int64_t sampled = 0;
            const auto start = std::chrono::steady_clock::now();
            velorin::forEachCandidate(n, [&](std::string_view candidate) {
                if (index++ % stride != 0)
                    return;
                ++sampled;
                benchmark::DoNotOptimize(test(candidate));
            });
            const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
            whole += spent.count() * static_cast<double>(count) / static_cast<double>(sampled);
        }
        state.SetIterationTime(whole);
    }
}

// The practical limit: the same enumeration and test written directly on native 64-bit integers,
// the sums carried down the nested loops and T_k(a) taken digit by digit.
struct NativeLoop {
    std::array<std::uint64_t, 10> powers{};
    std::size_t found = 0;

    std::uint64_t image(std::uint64_t a) const
    {
        std::uint64_t sum = 0;
        for (; a != 0; a /= 10)
            sum += powers[a % 10];
        return sum;
    }

    void level(int left, int above, std::uint64_t sum)
    {
        for (int d = 1; d <= above; ++d) {
            const std::uint64_t next = sum + powers[static_cast<std::size_t>(d)];
            if (left == 1) {
                if (image(next) == next)
                    ++found;
            } else {
                level(left - 1, d, next);
            }
        }
    }
};

void BM_NativeReferenceLoop(benchmark::State& state)
{
    const velorin::SearchPlan plan = planFor(state.range(0));
    NativeLoop loop;
    for (std::uint64_t d = 1; d < 10; ++d) {
        loop.powers[d] = 1;
        for (std::int32_t i = 0; i < plan.k; ++i)
            loop.powers[d] *= d;
    }
    for (auto _ : state) {
        loop.found = 0;
        for (int n = velorin::kFirstSize; n <= plan.lastSize; ++n)
            loop.level(n, 9, 0);
        benchmark::DoNotOptimize(loop.found);
    }
    state.counters["found"] = static_cast<double>(loop.found);
}

// The enumeration and candidate test on limbs, on one thread, whatever the plan: at k = 32767 the
// search itself is skipped (its nines outgrow every image), and this is what it would cost; at
// k = 330, 37 limbs, the longest sums that a search still runs.
void longCandidates(benchmark::State& state, velorin::detail::Isa isa)
{
    if (!velorin::detail::isaSupported(isa)) {
        state.SkipWithError("this processor cannot run these kernels");
        return;
    }
    const velorin::SearchPlan plan = planFor(state.range(0));
    std::size_t found = 0;
    for (auto _ : state) {
        found = velorin::detail::limbSearch(plan, 1, {}, isa).size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = static_cast<double>(found);
}

void BM_LongCandidates(benchmark::State& state) { longCandidates(state, velorin::detail::bestIsa()); }
void BM_LongCandidatesAvx2(benchmark::State& state) { longCandidates(state, velorin::detail::Isa::Avx2); }
void BM_LongCandidatesBaselineReference(benchmark::State& state) { longCandidates(state, velorin::detail::Isa::Baseline); }

} // namespace

BENCHMARK(BM_SystemSearch)->Arg(11)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SystemOneThreadReference)->Arg(11)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NativeReferenceLoop)->Arg(11)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiteralSearchScaled)->Arg(11)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StringCountingSearch)->Arg(11)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SystemSearch)->Arg(3)->Arg(7)->Arg(19)->Arg(39)->Arg(57)->Arg(100)->Arg(1000)->Arg(32767)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SystemOneThreadReference)->Arg(3)->Arg(7)->Arg(19)->Arg(39)->Arg(57)->Arg(100)->Arg(1000)->Arg(32767)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongCandidates)->Arg(330)->Arg(32767)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongCandidatesAvx2)->Arg(330)->Arg(32767)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongCandidatesBaselineReference)->Arg(330)->Arg(32767)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
