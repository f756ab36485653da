#pragma once

// Thread starters for the tests of the pool and of the searches on it.

#include <atomic>
#include <cerrno>
#include <memory>
#include <system_error>

#include <sched.h>

#include "common/taskpool.h"

namespace velorin::test {

// A starter that lets at most `limit` pool threads run at once and refuses the next one as the
// system does when no stack or thread is left (EAGAIN). Each pool joins its threads before it
// returns, so every pool of a search gets `limit` threads, and its next start fails.
class RefusingStarter {
public:
    explicit RefusingStarter(unsigned limit) : m_state(std::make_shared<State>(limit)) {}

    PoolThread operator()(std::function<void()> body) const
    {
        State& state = *m_state;
        ++state.attempts;
        if (state.running.fetch_add(1) >= state.limit) {
            --state.running;
            ++state.refused;
            throw std::system_error(EAGAIN, std::generic_category(), "pthread_create");
        }
        ++state.started;
        return startPoolThread([body = std::move(body), shared = m_state] {
            body();
            --shared->running;
        });
    }

    unsigned started() const { return m_state->started; }
    unsigned refused() const { return m_state->refused; }

private:
    struct State {
        explicit State(unsigned l) : limit(l) {}
        const unsigned limit;
        std::atomic<unsigned> running{0};
        std::atomic<unsigned> attempts{0};
        std::atomic<unsigned> started{0};
        std::atomic<unsigned> refused{0};
    };
    std::shared_ptr<State> m_state;
};

// Sets the calling thread's CPU affinity to its first `cpus` CPUs (all of them for 0) while it
// lives, and gives the old mask back after. The threads that it starts inherit the mask.
class ScopedAffinity {
public:
    explicit ScopedAffinity(unsigned cpus);
    ~ScopedAffinity();
    ScopedAffinity(const ScopedAffinity&) = delete;
    ScopedAffinity& operator=(const ScopedAffinity&) = delete;
    // The CPUs of the mask set, which is fewer than asked when the thread had fewer to begin with.
    unsigned cpus() const { return m_cpus; }
    bool set() const { return m_set; }

private:
    cpu_set_t m_old{};
    unsigned m_cpus = 0;
    bool m_set = false;
};

inline ScopedAffinity::ScopedAffinity(unsigned cpus)
{
    if (::sched_getaffinity(0, sizeof m_old, &m_old) != 0)
        return;
    cpu_set_t mask;
    CPU_ZERO(&mask);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &m_old) && (cpus == 0 || m_cpus < cpus)) {
            CPU_SET(cpu, &mask);
            ++m_cpus;
        }
    }
    m_set = ::sched_setaffinity(0, sizeof mask, &mask) == 0;
}

inline ScopedAffinity::~ScopedAffinity()
{
    if (m_set)
        ::sched_setaffinity(0, sizeof m_old, &m_old);
}

} // namespace velorin::test
