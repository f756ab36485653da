// The cycle searches, the itineraries and the listing at core level, each answered Yes to every
// question. The 1,000,000-step search runs with the widest kernels, with the baseline ones, and
// as the search on texts that it is measured against. The plain store (every value kept, each
// new one compared with all before it) runs on the first steps of the same iterations, so that
// one run shows both growths side by side.
#include <benchmark/benchmark.h>

#include "peakmemory.h"

#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "arith/digitpower.h"
#include "arith/isa.h"
#include "common/window.h"
#include "cycles/cyclecommand.h"
#include "cycles/cyclesearch.h"
#include "cycles/iterate.h"
#include "cycles/iteratestore.h"
#include "iteration/itinerary.h"
#include "iteration/listing.h"
#include "models/literaldecimal.h"
#include "models/quadraticstore.h"
#include "models/textstore.h"

namespace {

namespace fs = std::filesystem;

// A window that answers Yes to every question and keeps nothing but the size of what it shows.
class YesWindow : public velorin::Window {
public:
    YesWindow(std::string p, std::string power)
    {
        m_fields[velorin::Field::Entier] = std::move(p);
        m_fields[velorin::Field::Ordrek] = std::move(power);
        m_fields[velorin::Field::Elem] = "17";
    }
    std::string field(velorin::Field which) const override { return m_fields.at(which); }
    void setField(velorin::Field which, const std::string& text) override { m_fields[which] = text; }
    void setPane(const std::string& text) override { paneBytes = text.size(); }
    velorin::Answer show(const velorin::Message& message) override
    {
        ++boxes;
        return message.buttons == velorin::Buttons::YesNo ? velorin::Answer::Yes : velorin::Answer::Ok;
    }
    velorin::Stamp now() override { return {"18/12/2026 10:00:00", 0}; }

    std::size_t paneBytes = 0;
    int boxes = 0;

private:
    std::map<velorin::Field, std::string> m_fields;
};


fs::path scratchFolder()
{
    const fs::path folder = fs::temp_directory_path() / ("velorin_bench_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    return folder;
}

const char* startOf(std::int32_t k) { return k == 220 ? "2" : "3"; }

// The whole Command4 run: search, record, file, boxes and pane.
void BM_MillionStepCommand(benchmark::State& state)
{
    const auto k = static_cast<std::int32_t>(state.range(0));
    const fs::path folder = scratchFolder();
    resetPeakMemory();
    velorin::CycleReport report;
    for (auto _ : state) {
        YesWindow window(startOf(k), std::to_string(k));
        report = velorin::cycleUnMillion(window, folder);
    }
    state.counters["steps"] = report.search.step;
    state.counters["order"] = report.search.order;
    state.counters["found"] = report.search.end == velorin::SearchEnd::CycleFound;
    state.counters["record_MB"] = static_cast<double>(report.record.size()) / 1e6;
    state.counters["store_MB"] = static_cast<double>(report.search.storeBytes) / 1e6;
    state.counters["peak_rss_MB"] = peakMemoryMB();
    fs::remove_all(folder);
}


void searchCounters(benchmark::State& state, const velorin::SearchResult& result)
{
    state.counters["steps"] = result.step;
    state.counters["order"] = result.order;
    state.counters["store_MB"] = static_cast<double>(result.storeBytes) / 1e6;
    state.counters["peak_rss_MB"] = peakMemoryMB();
}

const auto yes = [](std::int32_t, const std::string&) { return true; };

// The 1,000,000-step search at core level, its questions answered Oui: k = 220 from 2 finds the
// cycle of order 68,921 at step 428,677; k = 380 from 3 reaches the limit.
void millionStepSearch(benchmark::State& state, velorin::detail::Isa isa)
{
    const auto k = static_cast<std::int32_t>(state.range(0));
    const velorin::DigitPowerMap map(k, isa);
    resetPeakMemory();
    velorin::SearchResult result;
    for (auto _ : state)
        result = velorin::searchCycle(startOf(k), map, velorin::kMillionLimits, yes);
    searchCounters(state, result);
}

// With the widest vectors the processor has...
void BM_MillionStepSearch(benchmark::State& state) { millionStepSearch(state, velorin::detail::bestIsa()); }
// ...with AVX2, as on a processor without AVX-512...
void BM_MillionStepSearchAvx2(benchmark::State& state)
{
    if (!velorin::detail::isaSupported(velorin::detail::Isa::Avx2)) {
        state.SkipWithError("this processor cannot run AVX2");
        return;
    }
    millionStepSearch(state, velorin::detail::Isa::Avx2);
}
// ...with the baseline kernels alone, as on a processor without AVX2...
void BM_MillionStepSearchBaseline(benchmark::State& state) { millionStepSearch(state, velorin::detail::Isa::Baseline); }

// ...and the search on texts, which prints, hashes and stores every iterate as text: the same
// result, the reference of the two above.
void BM_SearchOnTextsReference(benchmark::State& state)
{
    const auto k = static_cast<std::int32_t>(state.range(0));
    const velorin::DigitPowerMap map(k);
    const velorin::SearchResult expected = velorin::searchCycle(startOf(k), map, velorin::kMillionLimits, yes);
    resetPeakMemory();
    velorin::SearchResult result;
    for (auto _ : state)
        result = velorin::searchCycleOnTexts(startOf(k), map, velorin::kMillionLimits, yes);
    if (result.step != expected.step || result.entry != expected.entry || result.order != expected.order)
        state.SkipWithError("the search on texts found another result");
    searchCounters(state, result);
}

// The search alone, cut at a number of steps, to show that its time grows linearly.
void BM_FastSearchSteps(benchmark::State& state)
{
    const auto k = static_cast<std::int32_t>(state.range(0));
    const auto steps = static_cast<std::int32_t>(state.range(1));
    const velorin::DigitPowerMap map(k);
    velorin::SearchResult result;
    for (auto _ : state)
        result = velorin::searchCycle(startOf(k), map, {steps, 10000}, yes);
    state.counters["store_MB"] = static_cast<double>(result.storeBytes) / 1e6;
    // Seconds per step, printed with its SI prefix (u for microseconds).
    state.counters["s_per_step"] = benchmark::Counter(static_cast<double>(steps),
                                                      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The first steps of the same iterations with the plain store (every value kept as text,
// each new one compared with all before it)...
void BM_QuadraticStoreReference(benchmark::State& state)
{
    const auto k = static_cast<std::int32_t>(state.range(0));
    const auto steps = static_cast<std::int32_t>(state.range(1));
    const velorin::DigitPowerMap map(k);
    for (auto _ : state) {
        velorin::QuadraticStore store(startOf(k), steps);
        std::string value = startOf(k);
        std::string next;
        for (std::int32_t n = 1; n <= steps; ++n) {
            map.apply(value, next);
            std::swap(value, next);
            if (store.add(value) != 0) {
                state.SkipWithError("repeat before the end");
                return;
            }
        }
        state.counters["store_MB"] = static_cast<double>(store.bytes()) / 1e6;
    }
}

// ...and with the store of the searches, on the very same steps: the values as numbers, compared
// by the counts of their digits.
void BM_HashedStore(benchmark::State& state)
{
    const auto k = static_cast<std::int32_t>(state.range(0));
    const auto steps = static_cast<std::int32_t>(state.range(1));
    const velorin::DigitPowerMap map(k);
    for (auto _ : state) {
        velorin::IterateStore store(map);
        velorin::Iterate value(map);
        value.becomeImage(map, map.countsOf(startOf(k)));
        for (std::int32_t n = 1; n <= steps; ++n) {
            if (store.add(store.prepare(value), value).step != 0) {
                state.SkipWithError("repeat before the end");
                return;
            }
            value.becomeImage(map, value.counts());
        }
        state.counters["store_MB"] = static_cast<double>(store.bytes()) / 1e6;
    }
}

void BM_Itinerary100(benchmark::State& state)
{
    const std::string power = std::to_string(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(velorin::itineraryText("17", power, 100).text.data());
}

void BM_Listing1000(benchmark::State& state)
{
    const std::string power = std::to_string(state.range(0));
    std::size_t size = 0;
    for (auto _ : state) {
        const auto listing = velorin::iterationListing("789", power);
        size = listing.text.size();
    }
    state.counters["listing_MB"] = static_cast<double>(size) / 1e6;
}

// The listing computed with the digit-by-digit definition of T_k, the reference for the above.
void BM_Listing1000Literal(benchmark::State& state)
{
    const auto k = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) {
        std::string value = "789";
        std::string listing;
        for (int i = 0; i < 1000; ++i) {
            value = velorin::sommepuisLiteral(value, k);
            listing += ' ';
            listing += value;
        }
        benchmark::DoNotOptimize(listing.data());
    }
}

} // namespace

BENCHMARK(BM_MillionStepCommand)->Arg(220)->Arg(380)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MillionStepSearch)->Arg(220)->Arg(380)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MillionStepSearchAvx2)->Arg(220)->Arg(380)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MillionStepSearchBaseline)->Arg(220)->Arg(380)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchOnTextsReference)->Arg(220)->Arg(380)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FastSearchSteps)
    ->Args({380, 250000})->Args({380, 500000})->Args({380, 1000000})
    ->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuadraticStoreReference)
    ->Args({220, 5000})->Args({220, 10000})->Args({220, 20000})
    ->Args({380, 5000})->Args({380, 10000})->Args({380, 20000})
    ->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HashedStore)
    ->Args({220, 5000})->Args({220, 10000})->Args({220, 20000})
    ->Args({380, 5000})->Args({380, 10000})->Args({380, 20000})
    ->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Itinerary100)->Arg(39)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Listing1000)->Arg(39)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Listing1000Literal)->Arg(39)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
