#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "arith/digitpower.h"
#include "census/censusseries.h"
#include "common/backgroundtask.h"
#include "cycles/cyclesearch.h"
#include "cycles/itineraryseries.h"

using namespace velorin;

namespace {

// The window's charts run in a task of their own while the window's commands go on.
TEST(BackgroundTask, GivesItsResultOrStopsWhenCancelled)
{
    BackgroundTask<CensusSeries> census([](const auto& progress) { return censusSeries(1, 12, 4, progress); });
    while (!census.finished())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(census.permille(), 1000);
    EXPECT_FALSE(census.take().rows.empty());

    // A long census and an itinerary, cancelled while they run, beside a search on this thread.
    BackgroundTask<CensusSeries> longCensus([](const auto& progress) { return censusSeries(30, 38, 4, progress); });
    BackgroundTask<ItinerarySeries> itinerary(
        [](const auto& progress) { return itinerarySeries("2", DigitPowerMap(220), kMillionLimits, progress); });
    const SearchResult search = searchCycle("2", DigitPowerMap(220), kMillionLimits, [](std::int32_t, const std::string&) { return true; });
    EXPECT_EQ(search.step, 428677);
    longCensus.cancel();
    itinerary.cancel();
    EXPECT_TRUE(longCensus.cancelled());
    while (!longCensus.finished() || !itinerary.finished())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(longCensus.take().cancelled);
    const ItinerarySeries series = itinerary.take();
    // Done before the cancel, or stopped by it.
    EXPECT_TRUE(series.end == ItinerarySeries::End::Cancelled || series.lastStep() == 428677);

    // Dropped while it runs: the destructor stops it and waits for it.
    { BackgroundTask<CensusSeries> dropped([](const auto& progress) { return censusSeries(25, 38, 4, progress); }); }

    BackgroundTask<int> failing([](const auto&) -> int { throw std::runtime_error("plus de mémoire"); });
    while (!failing.finished())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_THROW(failing.take(), std::runtime_error);
}

} // namespace
