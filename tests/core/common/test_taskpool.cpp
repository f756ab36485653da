#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

#include "common/taskpool.h"
#include "threadfaults.h"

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

// The threads that ran the tasks of one runTasks call.
std::set<std::thread::id> threadsThatRan(std::size_t count, unsigned threads, std::vector<int>* runs = nullptr)
{
    std::mutex lock;
    std::set<std::thread::id> ids;
    runTasks(count, threads, [&](std::size_t i) {
        // Long enough that every started thread takes some tasks.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        const std::lock_guard guard(lock);
        ids.insert(std::this_thread::get_id());
        if (runs)
            ++(*runs)[i];
    });
    return ids;
}

// A thread that the system cannot start (EAGAIN) is no failure: the pool goes on with those it
// has, down to the calling thread alone, and every task still runs once.
TEST(RunTasks, GoesOnWithTheThreadsThatStarted)
{
    const unsigned threads = std::max(3u, machineThreads());
    const unsigned helpers = threadsToUse(threads) - 1;
    for (const unsigned limit : {0u, 1u, helpers - 1}) {
        // One pool: the starter refuses every thread after the first `limit`.
        std::atomic<unsigned> started{0};
        std::atomic<unsigned> refused{0};
        const ScopedThreadStarter scope([&](std::function<void()> body) {
            if (started.load() >= limit) {
                ++refused;
                throw std::system_error(EAGAIN, std::generic_category(), "pthread_create");
            }
            ++started;
            return startPoolThread(std::move(body));
        });
        std::vector<int> runs(300);
        const auto ids = threadsThatRan(runs.size(), threads, &runs);
        EXPECT_EQ(std::count(runs.begin(), runs.end(), 1), std::ptrdiff_t(runs.size())) << "limit " << limit;
        EXPECT_EQ(started.load(), std::min(limit, helpers)) << "limit " << limit;
        EXPECT_LE(ids.size(), started.load() + 1) << "limit " << limit;
        EXPECT_EQ(refused.load(), limit < helpers ? 1u : 0u) << "limit " << limit;
        if (limit == 0) {
            EXPECT_EQ(ids, std::set{std::this_thread::get_id()});
        }
    }
}

// Under a mask of 1 or 2 CPUs, a request for 64 threads runs on that many at most.
TEST(RunTasks, RunsOnNoMoreThreadsThanTheAffinityMaskHolds)
{
    for (const unsigned cpus : {1u, 2u}) {
        const test::ScopedAffinity mask(cpus);
        ASSERT_TRUE(mask.set());
        EXPECT_LE(threadsThatRan(200, 64).size(), mask.cpus()) << cpus << " CPUs";
    }
}

} // namespace
