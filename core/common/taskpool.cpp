#include "common/taskpool.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <exception>
#include <mutex>
#include <new>
#include <system_error>
#include <vector>

#include <malloc.h>
#include <sched.h>
#include <sys/resource.h>

namespace velorin {
namespace {

thread_local const ThreadStarter* t_starter = nullptr;

// The CPUs of the calling thread's affinity mask; 1 when the system does not say. A mask for
// more CPUs than a cpu_set_t holds is asked for again with a set twice as large.
unsigned affinityCpus()
{
    for (std::size_t cpus = CPU_SETSIZE; cpus <= 1u << 20; cpus *= 2) {
        cpu_set_t* set = CPU_ALLOC(cpus);
        if (!set)
            return 1;
        const std::size_t bytes = CPU_ALLOC_SIZE(cpus);
        CPU_ZERO_S(bytes, set);
        const int got = ::sched_getaffinity(0, bytes, set);
        const int count = got == 0 ? CPU_COUNT_S(bytes, set) : 0;
        const int error = got == 0 ? 0 : errno;
        CPU_FREE(set);
        if (got == 0)
            return static_cast<unsigned>(std::max(count, 1));
        if (error != EINVAL)
            return 1;
    }
    return 1;
}

// Under a limit on the address space (ulimit -v, as a shared server or a container sets), two
// arenas, the main one and one more: every further arena reserves 64 MB of address space, which a
// limit of a few hundred MB cannot give many times over, and the pool's threads allocate little
// (the census's walks the most), each thread's cache of small blocks keeping them from waiting
// long on an arena's lock. Without such a limit, one arena per thread the program may use and the
// main one: address space costs nothing there, and two arenas shared by fifteen threads make the
// census wait on their locks (a quarter slower at k = 30). (An arena that the system cannot
// reserve is no failure: malloc then shares one of those it has.)
void boundMallocArenas()
{
    static const bool bounded = [] {
#ifdef M_ARENA_MAX
        ::rlimit limit{};
        const bool limited = ::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
        ::mallopt(M_ARENA_MAX, limited ? 2 : static_cast<int>(machineThreads()) + 1);
#endif
        return true;
    }();
    (void)bounded;
}

} // namespace

unsigned machineThreads(const CgroupFiles& files)
{
    const unsigned affinity = affinityCpus();
    const auto quota = cgroupCpuLimit(files);
    return std::max(1u, quota ? std::min(affinity, *quota) : affinity);
}

unsigned machineThreads()
{
    return machineThreads(CgroupFiles{});
}

unsigned threadsToUse(unsigned requested)
{
    return requested <= 1 ? 1 : std::min(requested, machineThreads());
}

PoolThread startPoolThread(std::function<void()> body)
{
    return PoolThread(std::move(body), PoolThread::kStackBytes);
}

ScopedThreadStarter::ScopedThreadStarter(ThreadStarter starter) : m_starter(std::move(starter)), m_previous(t_starter)
{
    t_starter = &m_starter;
}

ScopedThreadStarter::~ScopedThreadStarter()
{
    t_starter = m_previous;
}

void runTasks(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& task)
{
    if (threads <= 1 || count <= 1) {
        for (std::size_t i = 0; i < count; ++i)
            task(i);
        return;
    }
    threads = threadsToUse(threads);
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr failure;
    std::mutex failureLock;
    const auto work = [&] {
        for (;;) {
            if (failed.load(std::memory_order_relaxed))
                return;
            const std::size_t i = next.fetch_add(1, std::memory_order_relaxed);
            if (i >= count)
                return;
            try {
                task(i);
            } catch (...) {
                const std::lock_guard lock(failureLock);
                if (!failure)
                    failure = std::current_exception();
                failed.store(true, std::memory_order_relaxed);
                return;
            }
        }
    };
    {
        const std::size_t helpers = std::min<std::size_t>(threads, count) - 1;
        std::vector<PoolThread> pool;
        if (helpers > 0) {
            boundMallocArenas();
            pool.reserve(helpers);
        }
        for (std::size_t t = 0; t < helpers; ++t) {
            try {
                pool.push_back(t_starter ? (*t_starter)(work) : startPoolThread(work));
            } catch (const std::system_error&) {
                break; // the system has no thread or stack left: the ones started do the work
            } catch (const std::bad_alloc&) {
                break;
            }
        }
        work();
    } // the pool's threads join here
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace velorin
