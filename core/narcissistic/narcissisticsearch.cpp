#include "narcissistic/narcissisticsearch.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <numeric>
#include <stdexcept>
#include <utility>

#include "arith/limbs.h"
#include "common/taskpool.h"

namespace velorin {
namespace {

using detail::kDigitFieldBits;
using detail::kDigitFields;
using detail::kLimbDigits;
using detail::Limb;

// T_k depends only on the multiset of digits, so the search chooses how many nines, eights, …,
// ones a number of k digits has, and zeros fill the rest. The counts are chosen from the digit 9
// down, so that what remains to be chosen can add little: once the counts of the digits above d
// are fixed, the number lies in a range [S, S + r·d^k] (S their powers' sum, r the places left)
// that narrows fast. Every number of the range shares the range's leading digits, and those
// digits belong to the multiset: a digit already counted may not occur there more often than
// its count, and the digits d and below may not take more of those places than are left. A
// child's range lies inside its parent's, so each node extends its parent's shared digits
// instead of writing its own.
//
// A number is congruent to its digit sum modulo 9, so the counts c_e must also satisfy
// Σ c_e·(e^k − e) ≡ 0 (mod 9); the ones and zeros add nothing to it, so it is settled once the
// count of twos is chosen, and it fixes that count modulo 9 / gcd(2^k − 2, 9). Before that, a
// node whose places left are fewer than the digits it would take to complete the residue is cut.

// Counts of the digits 1 to 9 in the 7-bit fields of one word, as kDigitFields holds them (field
// d − 1 for the digit d). No count exceeds 60, so a field never reaches its top bit, which serves
// to compare all fields at once.
using Packed = std::uint64_t;

constexpr Packed everyField(Packed value)
{
    Packed packed = 0;
    for (int i = 0; i < 9; ++i)
        packed |= value << (kDigitFieldBits * i);
    return packed;
}
constexpr Packed kGuards = everyField(64);
constexpr Packed kAllFields = everyField(127);

// The fields of the digits above d.
constexpr Packed fieldsAbove(int d)
{
    return kAllFields & ~((Packed{1} << (kDigitFieldBits * d)) - 1);
}

// The sum of all fields: multiplying by a one in each field gathers them in the top field.
inline int fieldTotal(Packed packed)
{
    return static_cast<int>((packed * everyField(1)) >> (kDigitFieldBits * 8)) & 127;
}

inline int fieldOf(Packed packed, int d) { return static_cast<int>(detail::digitField(packed, d)); }

constexpr Packed fieldValue(int d, int count)
{
    return static_cast<Packed>(count) << (kDigitFieldBits * (d - 1));
}

// The levels 9 and 8 run before the threads start; each node of digit 7 that they reach is a
// task, given by its order and the counts of 9 and 8, that searches its subtree alone. Orders 1
// to 60 make about 15,000 tasks, none above a millisecond or so: small enough for the threads to
// end together, few enough for taking the next one to cost nothing.
constexpr int kTaskDigit = 7;

struct Task {
    int order;
    std::array<std::uint8_t, 9 - kTaskDigit> counts; // of the digits 9 down to kTaskDigit + 1
};

// Hands each order over, in increasing order, once its tasks and those of every order before it
// have ended; the thread that ends the last of them does so, under the lock, so that the
// receiver sees one order at a time. After a refusal no task starts any more.
class Delivery {
public:
    Delivery(int first, const std::vector<std::size_t>& tasksPerOrder, const NarcissisticOrderSink& sink)
        : m_first(first), m_sink(sink)
    {
        for (const std::size_t tasks : tasksPerOrder)
            m_orders.push_back({tasks, {}});
    }

    bool stopped() const { return m_stopped.load(std::memory_order_relaxed); }

    void deliverReady()
    {
        const std::lock_guard lock(m_lock);
        deliver();
    }

    void taskEnded(int order, std::vector<std::string>& found)
    {
        const std::lock_guard lock(m_lock);
        Order& o = m_orders[static_cast<std::size_t>(order - m_first)];
        for (std::string& number : found)
            o.found.push_back(std::move(number));
        --o.tasksLeft;
        deliver();
    }

private:
    struct Order {
        std::size_t tasksLeft;
        std::vector<std::string> found;
    };

    void deliver()
    {
        while (!m_stopped.load(std::memory_order_relaxed) && m_next < m_orders.size() && m_orders[m_next].tasksLeft == 0) {
            std::vector<std::string> found = std::move(m_orders[m_next].found);
            // Numbers of one order have the same length: their texts sort as their values.
            std::sort(found.begin(), found.end());
            const int order = m_first + static_cast<int>(m_next++);
            if (!m_sink(order, std::move(found)))
                m_stopped.store(true, std::memory_order_relaxed);
        }
    }

    int m_first;
    const NarcissisticOrderSink& m_sink;
    std::mutex m_lock;
    std::vector<Order> m_orders;
    std::size_t m_next = 0;
    std::atomic<bool> m_stopped{false};
};

class OrderSearch {
public:
    virtual ~OrderSearch() = default;
    // Runs the levels above kTaskDigit and appends a task for every node they leave.
    virtual void split(std::vector<Task>& tasks) const = 0;
    virtual void run(const Task& task, std::vector<std::string>& found) const = 0;
};

// The search of one order k in sums of Width limbs: every sum is at most k·9^k < 10^(k + 2).
template <std::size_t Width>
class OrderSearchIn final : public OrderSearch {
    using Sum = detail::FixedNatural<Width>;

    // A choice of the counts of the digits above d.
    struct Node {
        Sum sum;       // their powers' sum
        Sum low, high; // where the number lies: [sum, sum + places·d^k] among the k-digit numbers
        int places;    // left for the digits d and below
        Packed counts;
        int residue; // Σ counts[e]·(e^k − e) mod 9
        // The leading digits that every number of [low, high] shares, as far as the parent found
        // them: whole limbs from the top, their digit count (phantom zeros included) and their
        // packed counts.
        int limbs;
        int digits;
        Packed fields;
    };

public:
    explicit OrderSearchIn(int k) : m_k(k)
    {
        for (std::uint32_t d = 0; d < 10; ++d)
            m_powers[d] = Sum::power(d, k);
        m_multiples.resize(10 * static_cast<std::size_t>(k + 1));
        for (int d = 0; d < 10; ++d) {
            for (int count = 1; count <= k; ++count)
                m_multiples[index(d, count)] = m_multiples[index(d, count - 1)].plus(m_powers[static_cast<std::size_t>(d)]);
        }
        // Order 1 counts 0, a number of one digit; from order 2 on the least has a leading 1.
        m_lowest = k == 1 ? Sum() : Sum::tenToThe(static_cast<std::size_t>(k - 1));
        m_highest = Sum::allNines(static_cast<std::size_t>(k));
        m_phantoms = kLimbDigits * static_cast<int>(Width) - k;

        std::array<int, 10> weight{};
        for (int e = 0; e < 10; ++e) {
            int power = 1;
            for (int i = 0; i < k; ++i)
                power = power * e % 9;
            weight[e] = ((power - e) % 9 + 9) % 9;
        }
        m_weights = weight;
        // The fewest digits from 2 to d whose weights complete each residue: below 2 nothing
        // changes it, and nine of one digit add a multiple of 9, so no digit is needed more than
        // eight times.
        for (auto& least : m_leastDigits)
            least.fill(kNever);
        m_leastDigits[0][0] = 0;
        m_leastDigits[1][0] = 0;
        for (int d = 2; d < 10; ++d) {
            for (int residue = 0; residue < 9; ++residue) {
                for (int count = 0; count < 9; ++count) {
                    const int rest = m_leastDigits[static_cast<std::size_t>(d - 1)][static_cast<std::size_t>((residue + count * weight[d]) % 9)];
                    m_leastDigits[static_cast<std::size_t>(d)][static_cast<std::size_t>(residue)] =
                        std::min(m_leastDigits[static_cast<std::size_t>(d)][static_cast<std::size_t>(residue)], count + rest);
                }
            }
        }
        m_twosStep = 9 / std::gcd(9, weight[2]);
        for (int residue = 0; residue < 9; ++residue) {
            for (int twos = m_twosStep - 1; twos >= 0; --twos) {
                if ((residue + twos * weight[2]) % 9 == 0)
                    m_firstTwos[residue] = twos;
            }
        }
        for (int d = 1; d < 10; ++d) {
            const int step = d == 2 ? m_twosStep : 1;
            m_countSteps[d] = step;
            m_residueSteps[d] = step * weight[d] % 9;
            m_lowSteps[d] = Sum().plusMultiple(m_powers[d], static_cast<std::uint32_t>(step));
            Sum difference;
            detail::subtract(difference.limbs, m_powers[d].limbs, m_powers[d - 1].limbs);
            m_highSteps[d] = Sum().plusMultiple(difference, static_cast<std::uint32_t>(step));
        }
    }

    void split(std::vector<Task>& tasks) const override
    {
        Node root = start(m_k);
        if (setRange(root, 9))
            visit<9>(root, &tasks, nullptr);
    }

    void run(const Task& task, std::vector<std::string>& found) const override
    {
        Node node = start(m_k);
        for (int d = 9; d > kTaskDigit; --d) {
            const int count = task.counts[static_cast<std::size_t>(9 - d)];
            node.sum = node.sum.plus(multiple(d, count));
            node.places -= count;
            node.counts += fieldValue(d, count);
            node.residue = (node.residue + count * m_weights[d]) % 9;
        }
        if (setRange(node, kTaskDigit))
            visit<kTaskDigit>(node, nullptr, &found);
    }

private:
    static Node start(int places) { return {Sum(), Sum(), Sum(), places, 0, 0, 0, 0, 0}; }

    // [sum, sum + places·d^k] within the k-digit numbers; false when they miss each other.
    bool setRange(Node& node, int d) const
    {
        const Sum high = node.sum.plus(multiple(d, node.places));
        if (high < m_lowest || node.sum > m_highest)
            return false;
        node.low = node.sum < m_lowest ? m_lowest : node.sum;
        node.high = high > m_highest ? m_highest : high;
        return true;
    }

    std::size_t index(int d, int count) const { return static_cast<std::size_t>(d * (m_k + 1) + count); }
    // count·d^k, for a count of 0 to k.
    const Sum& multiple(int d, int count) const { return m_multiples[index(d, count)]; }

    static Packed limbFields(Limb limb) { return detail::limbDigitFields(limb); }

    // With the counts of the digits above d chosen and [low, high] not empty: cuts the node when
    // its residue or its shared leading digits rule it out, else chooses the count of d.
    // One function per digit, so that every level has its masks, shifts and steps as constants.
    template <int d>
    void visit(const Node& node, std::vector<Task>* tasks, std::vector<std::string>* found) const
    {
        if (d == kTaskDigit && tasks) {
            Task task{m_k, {}};
            for (int e = 9; e > kTaskDigit; --e)
                task.counts[static_cast<std::size_t>(9 - e)] = static_cast<std::uint8_t>(fieldOf(node.counts, e));
            tasks->push_back(task);
            return;
        }
        if (m_leastDigits[static_cast<std::size_t>(d)][static_cast<std::size_t>(node.residue)] > node.places)
            return;

        // The whole limbs that low and high share beyond the parent's, then the leading digits of
        // the first limb where they differ: its groups of three, then the digits of the first
        // group that differs. The top limb has phantom leading zeros when k is no multiple of 9:
        // they are no digits of the number (kDigitFields counts no zero, and they are taken off
        // the count of places).
        int limbs = node.limbs;
        int digits = node.digits;
        Packed fields = node.fields;
        for (; limbs < static_cast<int>(Width); ++limbs) {
            const Limb limb = node.low.limbs[Width - 1 - static_cast<std::size_t>(limbs)];
            if (limb != node.high.limbs[Width - 1 - static_cast<std::size_t>(limbs)])
                break;
            fields += limbFields(limb);
            digits += 9;
        }
        Packed leadFields = fields;
        int leadDigits = digits;
        if (limbs < static_cast<int>(Width)) {
            const Limb low = node.low.limbs[Width - 1 - static_cast<std::size_t>(limbs)];
            const Limb high = node.high.limbs[Width - 1 - static_cast<std::size_t>(limbs)];
            const int groups = int{low / 1000000 == high / 1000000} + int{low / 1000 == high / 1000};
            const std::array<Limb, 3> lowGroups{low / 1000000, low / 1000 % 1000, low % 1000};
            const std::array<Limb, 3> highGroups{high / 1000000, high / 1000 % 1000, high % 1000};
            const Limb lowGroup = lowGroups[static_cast<std::size_t>(groups)];
            const Limb highGroup = highGroups[static_cast<std::size_t>(groups)];
            const int shared = int{lowGroup / 10 == highGroup / 10} + int{lowGroup / 100 == highGroup / 100};
            const std::array<Limb, 3> sharedPart{0, lowGroup / 100, lowGroup / 10};
            leadFields += (groups > 0 ? kDigitFields[lowGroups[0]] : 0) + (groups > 1 ? kDigitFields[lowGroups[1]] : 0)
                        + kDigitFields[sharedPart[static_cast<std::size_t>(shared)]];
            leadDigits += 3 * groups + shared;
        }
        // Both ends are below 10^k: the phantom zeros are always among the shared digits.
        leadDigits -= m_phantoms;

        // Every digit above d that the leading digits hold at most as often as it is counted,
        // all fields at once: a field that goes below zero clears its guard bit.
        const Packed above = fieldsAbove(d);
        const Packed guards = kGuards & above;
        if ((((node.counts | guards) - (leadFields & above)) & guards) != guards)
            return;
        const int lowLeading = leadDigits - fieldTotal(leadFields & above); // leading places of digits d or below
        if (lowLeading > node.places)
            return;
        if constexpr (d == 0) {
            // low = high and its k digits are the multiset.
            std::string text;
            detail::appendDecimal(node.low, text);
            found->push_back(std::move(text));
        } else {
            choose<d>(node, leadFields, lowLeading, limbs, digits, fields, tasks, found);
        }
    }

    // The count of d, for a node that its leading digits allow: at least its occurrences among
    // them, at most what leaves room for the leading digits below d; for the twos, in the class
    // that completes the residue. Each count is a child, with the shared whole limbs found here.
    template <int d>
    void choose(const Node& node, Packed leadFields, int lowLeading, int limbs, int digits, Packed fields,
                std::vector<Task>* tasks, std::vector<std::string>* found) const
    {
        const int leadingD = fieldOf(leadFields, d);
        int count = leadingD;
        const int last = node.places - (lowLeading - leadingD);
        const int step = m_countSteps[d];
        if constexpr (d == 2)
            count += (m_firstTwos[static_cast<std::size_t>(node.residue)] + 9 * step - count) % step;
        if (count > last)
            return;
        Sum low = node.sum.plus(multiple(d, count));
        Sum high = low.plus(multiple(d - 1, node.places - count));
        int residue = (node.residue + count * m_weights[d]) % 9;
        // Skip the children whose range lies wholly below the k-digit numbers. Both ends grow
        // with the count: once inside a bound, an end stays there (low above the least, high
        // below the greatest until it passes it).
        while (count <= last && high < m_lowest) {
            count += step;
            low = low.plus(m_lowSteps[d]);
            high = high.plus(m_highSteps[d]);
            residue += m_residueSteps[d];
            residue -= residue >= 9 ? 9 : 0;
        }
        bool lowInside = !(low < m_lowest);
        bool highInside = !(high > m_highest);
        Node child;
        child.limbs = limbs;
        child.digits = digits;
        child.fields = fields;
        for (; count <= last; count += step) {
            if (!highInside && low > m_highest)
                break;
            child.sum = low;
            child.low = lowInside ? low : m_lowest;
            child.high = highInside ? high : m_highest;
            child.places = node.places - count;
            child.counts = node.counts + fieldValue(d, count);
            child.residue = residue;
            visit<d - 1>(child, tasks, found);
            low = low.plus(m_lowSteps[d]);
            high = high.plus(m_highSteps[d]);
            residue += m_residueSteps[d];
            residue -= residue >= 9 ? 9 : 0;
            lowInside = lowInside || !(low < m_lowest);
            highInside = highInside && !(high > m_highest);
        }
    }

    int m_k;
    std::array<Sum, 10> m_powers;
    std::vector<Sum> m_multiples; // count·d^k for every digit and every count up to k
    Sum m_lowest;
    Sum m_highest;
    int m_phantoms; // leading zeros of the top limbs that are no digits of the number
    std::array<int, 10> m_weights{};         // e^k − e mod 9
    static constexpr int kNever = 99;        // more places than any order has
    // The fewest digits from 2 to d that complete a residue of the counts above d (kNever when
    // none do): more than the places left cut the node.
    std::array<std::array<int, 9>, 10> m_leastDigits{};
    int m_twosStep = 1;                      // the count of twos is fixed modulo this
    std::array<int, 9> m_firstTwos{};        // the least count of twos that completes a residue
    std::array<int, 10> m_countSteps{};      // how the count of d steps: 1, or m_twosStep for d = 2
    std::array<int, 10> m_residueSteps{};    // what one step adds to the residue
    std::array<Sum, 10> m_lowSteps;          // and to low: step·d^k
    std::array<Sum, 10> m_highSteps;         // and to high: step·(d^k − (d − 1)^k)
};

// The sums of order k fit in limbsForDigits(k + 2) limbs: the search of each order runs on the
// fewest limbs that hold them, one instance per limb count up to the largest order's.
constexpr std::size_t kMostLimbs = detail::limbsForDigits(kMaxNarcissisticOrder + 2);

template <std::size_t... Less>
std::unique_ptr<OrderSearch> orderSearchOn(std::size_t limbs, int k, std::index_sequence<Less...>)
{
    using Make = std::unique_ptr<OrderSearch> (*)(int);
    static constexpr Make kMakers[] = {
        [](int order) -> std::unique_ptr<OrderSearch> { return std::make_unique<OrderSearchIn<Less + 1>>(order); }...};
    return kMakers[limbs - 1](k);
}

std::unique_ptr<OrderSearch> orderSearch(int k)
{
    return orderSearchOn(detail::limbsForDigits(static_cast<std::size_t>(k) + 2), k,
                         std::make_index_sequence<kMostLimbs>{});
}

} // namespace

void searchNarcissisticNumbers(int first, int last, unsigned threads, const NarcissisticOrderSink& sink,
                               const ProgressSink& progress)
{
    if (first < 1 || last > kMaxNarcissisticOrder || first > last)
        throw std::invalid_argument("searchNarcissisticNumbers: orders outside 1 to 60");
    std::vector<std::unique_ptr<OrderSearch>> searches;
    std::vector<Task> tasks;
    std::vector<std::size_t> tasksPerOrder;
    for (int k = first; k <= last; ++k) {
        searches.push_back(orderSearch(k));
        const std::size_t before = tasks.size();
        searches.back()->split(tasks);
        tasksPerOrder.push_back(tasks.size() - before);
    }
    Delivery delivery(first, tasksPerOrder, sink);
    delivery.deliverReady(); // the orders that the first levels settle: they have no task
    WorkProgress done(tasks.size(), progress);
    done.start();
    runTasks(tasks.size(), threads, [&](std::size_t i) {
        if (delivery.stopped())
            return;
        const Task& task = tasks[i];
        std::vector<std::string> found;
        searches[static_cast<std::size_t>(task.order - first)]->run(task, found);
        delivery.taskEnded(task.order, found);
        done.ended(1);
    });
}

std::vector<std::vector<std::string>> narcissisticNumbersOfOrders(int first, int last, unsigned threads)
{
    std::vector<std::vector<std::string>> numbers;
    searchNarcissisticNumbers(first, last, threads, [&](int, std::vector<std::string> found) {
        numbers.push_back(std::move(found));
        return true;
    });
    return numbers;
}

std::vector<std::string> narcissisticNumbers(int k, unsigned threads)
{
    return std::move(narcissisticNumbersOfOrders(k, k, threads).front());
}

} // namespace velorin
