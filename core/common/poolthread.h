#pragma once

#include <cstddef>
#include <functional>

// A thread of the task pool, with a stack of a size chosen by the program.
namespace velorin {

// std::jthread cannot be given a stack size, and the system's default (the stack limit, often
// 8 MB) is reserved for every thread: under an address-space limit, that is what runs out first.
// The pool's tasks recurse a few dozen levels at most, so a small stack is enough.
class PoolThread {
public:
    // The stack of the pool's threads. The deepest task measured (a census walk) reaches about
    // 10 KB below the thread's start, and the system takes the thread's own storage from the
    // same block: 256 KB leaves room for both many times over. The sanitizers' frames are
    // several times larger, and get eight times the room.
    static const std::size_t kStackBytes;

    PoolThread() = default;
    // Starts body on a new thread with a stack of stackBytes (at least the system's minimum).
    // Throws std::system_error when the system cannot start one (EAGAIN: no memory for its
    // stack, or no thread left to the process), std::bad_alloc when no memory is left for body.
    PoolThread(std::function<void()> body, std::size_t stackBytes);
    PoolThread(PoolThread&& other) noexcept;
    PoolThread& operator=(PoolThread&& other) noexcept;
    PoolThread(const PoolThread&) = delete;
    PoolThread& operator=(const PoolThread&) = delete;
    // Joins the thread, as a std::jthread does.
    ~PoolThread();

    bool joinable() const { return m_started; }
    void join();

private:
    unsigned long m_thread = 0; // the pthread_t, kept out of this header
    bool m_started = false;
};

} // namespace velorin
