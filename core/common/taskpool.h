#pragma once

#include <cstddef>
#include <functional>

#include "common/cpuquota.h"
#include "common/poolthread.h"

// The searches that use every core split their work into independent tasks, numbered 0 to
// count - 1, and keep each task's result at its number: the merged output is then the same
// whatever thread ran what, and in whatever order.
namespace velorin {

// The threads the program may run at once: the CPUs of the calling thread's affinity mask (what
// taskset or a container's cpuset leaves it), bounded by its control groups' CPU quota, at least
// 1. Every search takes its default thread count from it and is capped at it: more threads than
// that only wait for a CPU. Read afresh at each call, since the mask can change while the
// program runs.
unsigned machineThreads();
// The same with the control groups read from `files` (a fake tree in tests).
unsigned machineThreads(const CgroupFiles& files);

// The threads that a request for `requested` gets: at least 1, at most machineThreads(). A
// request above the budget is not an error; it runs on the budget.
unsigned threadsToUse(unsigned requested);

// How the pool starts each of its threads: startPoolThread for the program. A starter throws
// std::system_error (or std::bad_alloc) when the thread cannot be started.
using ThreadStarter = std::function<PoolThread(std::function<void()> body)>;
PoolThread startPoolThread(std::function<void()> body);

// While one lives, runTasks on the thread that made it starts its threads through `starter`: the
// searches take a thread count, and tests make the start of their n-th thread fail through this.
class ScopedThreadStarter {
public:
    explicit ScopedThreadStarter(ThreadStarter starter);
    ~ScopedThreadStarter();
    ScopedThreadStarter(const ScopedThreadStarter&) = delete;
    ScopedThreadStarter& operator=(const ScopedThreadStarter&) = delete;

private:
    ThreadStarter m_starter;
    const ThreadStarter* m_previous;
};

// Runs task(i) for every i in [0, count) on up to threadsToUse(threads) threads: the calling
// thread and as many pool threads as can be started, each taking the next undone task until none
// is left. A thread that the system cannot start is no failure: the tasks go to the threads that
// did start, down to the calling thread alone. Tasks run in no fixed order and must not share
// anything they write. threads <= 1, or a single task, runs everything on the calling thread, in
// order. Returns when every task has ended. The first exception that a task throws stops the
// tasks that have not started and is rethrown here, once the running ones have ended.
// The pool's threads allocate little (their results), so the first pool bounds the number of
// malloc arenas to two, each of which reserves 64 MB of address space on Linux.
void runTasks(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& task);

} // namespace velorin
