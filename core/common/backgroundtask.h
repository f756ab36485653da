// One computation on a thread of its own, for a window that must go on answering meanwhile.
#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <optional>
#include <stop_token>
#include <thread>
#include <utility>

namespace velorin {

// Runs work at once on a thread of its own. The owner polls it: how much is done, whether it has
// finished, then takes its result. cancel() asks the work to stop (it sees its stop token); the
// destructor asks so too and waits for the thread, so that no thread outlives its task and the
// work never sees what its owner has dropped.
template <typename Result>
class BackgroundTask {
public:
    // Told how much is done, 0 to 1, from the task's thread or from threads that the work waits
    // for; returns false once the task was asked to stop.
    using Progress = std::function<bool(double done)>;
    using Work = std::function<Result(const Progress& progress)>;

    explicit BackgroundTask(Work work)
        : m_thread([this, work = std::move(work)](std::stop_token stop) {
              const Progress progress = [this, stop](double done) {
                  m_permille.store(static_cast<int>(done * 1000), std::memory_order_relaxed);
                  return !stop.stop_requested();
              };
              try {
                  m_result.emplace(work(progress));
              } catch (...) {
                  m_error = std::current_exception();
              }
              m_finished.store(true, std::memory_order_release);
          })
    {
    }
    ~BackgroundTask() = default; // the thread is asked to stop and joined first: it is the last member
    BackgroundTask(const BackgroundTask&) = delete;
    BackgroundTask& operator=(const BackgroundTask&) = delete;

    void cancel() { m_thread.request_stop(); }
    bool cancelled() const { return m_thread.get_stop_token().stop_requested(); }
    bool finished() const { return m_finished.load(std::memory_order_acquire); }
    // How much is done, in thousandths.
    int permille() const { return m_permille.load(std::memory_order_relaxed); }

    // The result, once finished(): the work's exception comes out here.
    Result take()
    {
        m_thread.join();
        if (m_error)
            std::rethrow_exception(m_error);
        return std::move(*m_result);
    }

private:
    std::atomic<int> m_permille{0};
    std::atomic<bool> m_finished{false};
    std::optional<Result> m_result;
    std::exception_ptr m_error;
    std::jthread m_thread;
};

} // namespace velorin
