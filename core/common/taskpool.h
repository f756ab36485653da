#pragma once

#include <cstddef>
#include <functional>

// The searches that use every core split their work into independent tasks, numbered 0 to
// count - 1, and keep each task's result at its number: the merged output is then the same
// whatever thread ran what, and in whatever order.
namespace velorin {

// The number of threads the machine runs at once (1 when it does not say).
unsigned machineThreads();

// Runs task(i) for every i in [0, count) on up to `threads` threads: the calling thread and
// threads - 1 std::jthreads, each taking the next undone task until none is left. Tasks run in
// no fixed order and must not share anything they write. threads <= 1, or a single task, runs
// everything on the calling thread, in order. Returns when every task has ended. The first
// exception that a task throws stops the tasks that have not started and is rethrown here, once
// the running ones have ended.
void runTasks(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& task);

} // namespace velorin
