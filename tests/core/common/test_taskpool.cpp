#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "common/taskpool.h"

using namespace velorin;

namespace {

TEST(RunTasks, RunsEveryTaskOnceWhateverTheThreadCount)
{
    const struct {
        std::size_t count;
        unsigned threads;
    } cases[] = {{0, 4}, {1, 4}, {7, 1}, {1000, 3}, {5, 64}, {1000, 16}};
    for (const auto& c : cases) {
        std::vector<std::atomic<int>> runs(c.count);
        runTasks(c.count, c.threads, [&](std::size_t i) { runs[i].fetch_add(1); });
        for (std::size_t i = 0; i < c.count; ++i)
            EXPECT_EQ(runs[i].load(), 1) << "task " << i << " of " << c.count << " on " << c.threads;
    }
}

TEST(RunTasks, OneThreadRunsInOrderOnTheCallingThread)
{
    std::vector<std::size_t> order;
    const auto caller = std::this_thread::get_id();
    runTasks(5, 1, [&](std::size_t i) {
        EXPECT_EQ(std::this_thread::get_id(), caller);
        order.push_back(i);
    });
    EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 2, 3, 4}));
}

TEST(RunTasks, RethrowsTheFailureAfterTheOthersEnd)
{
    for (const unsigned threads : {1u, 8u}) {
        std::atomic<int> running{0};
        std::atomic<int> ended{0};
        EXPECT_THROW(runTasks(10000, threads,
                              [&](std::size_t i) {
                                  running.fetch_add(1);
                                  if (i == 3) {
                                      running.fetch_sub(1);
                                      throw std::runtime_error("task 3");
                                  }
                                  ended.fetch_add(1);
                                  running.fetch_sub(1);
                              }),
                     std::runtime_error);
        // Every task that had started has ended by the time the failure comes back.
        EXPECT_EQ(running.load(), 0) << threads;
        // On one thread, tasks run in order: nothing after task 3 starts.
        if (threads == 1) {
            EXPECT_EQ(ended.load(), 3);
        }
    }
}

} // namespace
