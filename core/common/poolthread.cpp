/*
 * Runs a callable on a POSIX thread whose stack size the caller chooses. The constructor moves the
 * callable to the heap and passes its address through pthread_create to runBody, which owns it
 * from then on and frees it after the call. Whether a thread is left to join rests on m_started
 * alone, which moves and join clear.
 */
#include "common/poolthread.h"

#include <algorithm>
#include <memory>
#include <system_error>
#include <utility>

#include <limits.h>
#include <pthread.h>
#include <unistd.h>

namespace velorin {
namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

static_assert(sizeof(pthread_t) <= sizeof(unsigned long), "a pthread_t is kept in an unsigned long");

extern "C" void* runBody(void* argument)
{
    const std::unique_ptr<std::function<void()>> body(static_cast<std::function<void()>*>(argument));
    (*body)();
    return nullptr;
}

std::size_t systemMinimum()
{
    const long minimum = ::sysconf(_SC_THREAD_STACK_MIN);
    return minimum > 0 ? static_cast<std::size_t>(minimum) : PTHREAD_STACK_MIN;
}

} // namespace

// 262144 bytes, or 2097152 under a sanitizer.
const std::size_t PoolThread::kStackBytes = (kSanitized ? 8 : 1) * std::size_t{256} * 1024;

PoolThread::PoolThread(std::function<void()> body, std::size_t stackBytes)
{
    auto argument = std::make_unique<std::function<void()>>(std::move(body));
    pthread_attr_t attributes;
    if (const int error = ::pthread_attr_init(&attributes))
        throw std::system_error(error, std::generic_category(), "pthread_attr_init");
    // An error here skips the creation but not the destruction of the attributes below.
    int error = ::pthread_attr_setstacksize(&attributes, std::max(stackBytes, systemMinimum()));
    pthread_t thread{};
    if (!error)
        error = ::pthread_create(&thread, &attributes, &runBody, argument.get());
    ::pthread_attr_destroy(&attributes);
    if (error)
        throw std::system_error(error, std::generic_category(), "pthread_create");
    // Released only once the thread exists: on the throw above, argument still frees the callable.
    argument.release(); // the thread owns it now
    m_thread = static_cast<unsigned long>(thread);
    m_started = true;
}

// The source keeps its old m_thread, which m_started, now false, makes meaningless.
PoolThread::PoolThread(PoolThread&& other) noexcept
    : m_thread(other.m_thread), m_started(std::exchange(other.m_started, false))
{
}

PoolThread& PoolThread::operator=(PoolThread&& other) noexcept
{
    if (this != &other) {
        // Waits for the thread held so far to end, since overwriting m_thread would lose the only
        // means to join it.
        join();
        m_thread = other.m_thread;
        m_started = std::exchange(other.m_started, false);
    }
    return *this;
}

PoolThread::~PoolThread()
{
    join();
}

void PoolThread::join()
{
    if (!m_started)
        return;
    // Cleared first, so that a later call, such as the destructor's, does not join the same thread
    // twice.
    m_started = false;
    ::pthread_join(static_cast<pthread_t>(m_thread), nullptr);
}

} // namespace velorin
