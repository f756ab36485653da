#include "invariants/invariantsearch.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "arith/limbs.h"
#include "common/taskpool.h"
#include "invariants/ordersearch.h"
#include "invariants/widesum.h"

namespace velorin {
namespace {

using detail::OrderSearch;
using detail::Task;

std::unique_ptr<OrderSearch> orderSearch(int k)
{
    // Two digits of headroom: the steps past a level's last count overflow nothing.
    const std::size_t width = detail::wideLimbsForDigits(static_cast<std::size_t>(invariantDigitBound(k)) + 2);
    if (auto search = detail::narrowOrderSearch(width, k))
        return search;
    if (auto search = detail::middleOrderSearch(width, k))
        return search;
    return detail::wideOrderSearch(width, k);
}

// Hands each order over, in increasing order, once its tasks and those of every order before it
// have ended; the thread that ends the last of them does so, under the lock, so that the
// receiver sees one order at a time. Progress is told under the same lock. After a refusal no
// task starts any more.
class Delivery {
public:
    Delivery(int first, const std::vector<std::size_t>& tasksPerOrder, const InvariantOrderSink& sink,
             const std::function<void(InvariantProgress)>& progress)
        : m_first(first), m_sink(sink), m_progress(progress)
    {
        for (const std::size_t tasks : tasksPerOrder) {
            m_orders.push_back({tasks, {}});
            m_total += tasks;
        }
    }

    bool stopped() const { return m_stopped.load(std::memory_order_relaxed); }

    void start()
    {
        const std::lock_guard lock(m_lock);
        tell();
        deliver();
    }

    void taskEnded(int order, std::vector<std::string>& found)
    {
        const std::lock_guard lock(m_lock);
        Order& o = m_orders[static_cast<std::size_t>(order - m_first)];
        for (std::string& number : found)
            o.found.push_back(std::move(number));
        --o.tasksLeft;
        ++m_done;
        if (m_done == m_total || m_done * 100 / m_total != (m_done - 1) * 100 / m_total)
            tell();
        deliver();
    }

private:
    struct Order {
        std::size_t tasksLeft;
        std::vector<std::string> found;
    };

    void tell()
    {
        if (m_progress)
            m_progress({m_done, m_total});
    }

    void deliver()
    {
        while (!m_stopped.load(std::memory_order_relaxed) && m_next < m_orders.size() && m_orders[m_next].tasksLeft == 0) {
            std::vector<std::string> found = std::move(m_orders[m_next].found);
            // Shorter texts are smaller numbers; texts of one length sort as their values.
            std::sort(found.begin(), found.end(), [](const std::string& a, const std::string& b) {
                return a.size() != b.size() ? a.size() < b.size() : a < b;
            });
            const int order = m_first + static_cast<int>(m_next++);
            if (!m_sink(order, std::move(found)))
                m_stopped.store(true, std::memory_order_relaxed);
        }
    }

    int m_first;
    const InvariantOrderSink& m_sink;
    const std::function<void(InvariantProgress)>& m_progress;
    std::mutex m_lock;
    std::vector<Order> m_orders;
    std::size_t m_next = 0;
    std::uint64_t m_done = 0;
    std::uint64_t m_total = 0;
    std::atomic<bool> m_stopped{false};
};

// Orders are taken into a batch until it holds this many tasks: dozens of the small orders, whose
// tasks are few, and one at a time from order 120 on (200,000 tasks at k = 120, 880,000 at k = 200).
constexpr std::size_t kBatchTasks = 100'000;

void checkPower(int k)
{
    if (k < 1 || k > kMaxInvariantPower)
        throw std::invalid_argument("invariants: order outside 1 to " + std::to_string(kMaxInvariantPower));
}

} // namespace

int invariantDigitBound(int k)
{
    checkPower(k);
    const detail::Natural nines = detail::smallPower(9, k);
    // d·9^k >= 10^(d−1) exactly when d·9^k has at least d digits; d·9^k / 10^(d−1) falls as d
    // grows, so the lengths that pass are 1 to D.
    const auto reaches = [&](int d) {
        detail::Natural n = nines;
        detail::multiplyBy(n, static_cast<std::uint32_t>(d));
        return detail::decimalLength(n) >= static_cast<std::size_t>(d);
    };
    int d = 1;
    while (reaches(d + 1))
        ++d;
    return d;
}

void searchInvariants(int first, int last, unsigned threads, InvariantShare share, const InvariantOrderSink& sink,
                      const std::function<void(InvariantProgress)>& progress)
{
    checkPower(first);
    checkPower(last);
    if (first > last)
        throw std::invalid_argument("searchInvariants: first order above the last");
    if (share.part < 1 || share.part > share.parts)
        throw std::invalid_argument("searchInvariants: share outside 1 to its count");
    // The share's tasks of one order, appended to tasks.
    std::vector<Task> orderTasks;
    const auto shareOf = [&](const OrderSearch& search, std::vector<Task>& tasks) {
        orderTasks.clear();
        search.split(orderTasks);
        for (std::uint64_t i = share.part - 1; i < orderTasks.size(); i += share.parts) {
            tasks.push_back(orderTasks[i]);
            if (orderTasks.size() - i <= share.parts)
                break; // the next one would be past the end, and i + parts might wrap
        }
    };
    // First the count of every order's tasks, for the delivery and the progress; then the orders
    // in batches of whole orders, each batch searched by the threads and let go before the next is
    // split, so that a long range holds the tasks and the tables of a few orders at a time.
    std::vector<std::size_t> tasksPerOrder;
    std::vector<Task> tasks;
    for (int k = first; k <= last; ++k) {
        tasks.clear();
        shareOf(*orderSearch(k), tasks);
        tasksPerOrder.push_back(tasks.size());
    }
    Delivery delivery(first, tasksPerOrder, sink, progress);
    delivery.start(); // the orders that have no task in this share
    for (int next = first; next <= last && !delivery.stopped();) {
        const int batchFirst = next;
        std::vector<std::unique_ptr<OrderSearch>> searches;
        tasks.clear();
        while (next <= last && tasks.size() < kBatchTasks) {
            searches.push_back(orderSearch(next++));
            shareOf(*searches.back(), tasks);
        }
        runTasks(tasks.size(), std::max(threads, 1u), [&](std::size_t i) {
            if (delivery.stopped())
                return;
            const Task& task = tasks[i];
            std::vector<std::string> found;
            searches[static_cast<std::size_t>(task.order - batchFirst)]->run(task, found);
            delivery.taskEnded(task.order, found);
        });
    }
}

std::vector<std::string> invariantsOf(int k, unsigned threads, InvariantShare share)
{
    std::vector<std::string> numbers;
    searchInvariants(k, k, threads, share, [&](int, std::vector<std::string> found) {
        numbers = std::move(found);
        return true;
    });
    return numbers;
}

} // namespace velorin
