#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "arith/limbs.h"
#include "invariants/countfields.h"
#include "invariants/invariantsearch.h"
#include "invariants/widesum.h"

// The search tree of one order, for every width of sums it is built in. Its instances are spread
// over a few files (ordersearchnarrow.cpp and the like) so that they compile side by side.
namespace velorin::detail {

// The counts are chosen from the digit 9 down, so that what remains to be chosen can add little:
// once the counts of the digits above d are fixed, the sum lies in [S, S + r·d^k] (S their
// powers' sum, r the places left), within the numbers of the length searched. Every number of
// that range shares the range's leading digits, and those digits belong to the multiset: a digit
// already counted may not occur there more often than its count, and the digits d and below may
// not take more of those places than are left. A child's range lies inside its parent's, so each
// node extends its parent's shared digits instead of writing its own.
//
// A number is congruent to its digit sum modulo 9, so the counts c_e must satisfy
// Σ c_e·(e^k − e) ≡ 0 (mod 9); the ones and zeros add nothing to it, so it is settled once the
// count of twos is chosen, and it fixes that count modulo 9 / gcd(2^k − 2, 9). Before that, a
// node whose places left are fewer than the digits it would take to complete the residue is cut.

// The subtrees that the threads and the shares take: each node of the task digit that the levels
// above it reach, given by its order, its length and the counts of the digits above. The split
// goes one level deeper for the large orders, whose subtrees would be too few and too uneven for
// fifteen threads to end together.
constexpr int kDeepestTaskDigit = 6;
inline int taskDigitOf(int k)
{
    return k < 120 ? 7 : kDeepestTaskDigit;
}

struct Task {
    int order;
    int length;
    std::array<std::uint16_t, 9 - kDeepestTaskDigit> counts; // of the digits 9 down to the task digit + 1
};

class OrderSearch {
public:
    virtual ~OrderSearch() = default;
    // Runs the levels above the task digit for every length and appends a task for every node
    // they leave, in a fixed order.
    virtual void split(std::vector<Task>& tasks) const = 0;
    virtual void run(const Task& task, std::vector<std::string>& found) const = 0;
};

// The search of one order k in sums of Width limbs: every sum is at most D·9^k < 10^D.
template <std::size_t Width>
class OrderSearchIn final : public OrderSearch {
    using Sum = detail::WideSum<Width>;
    using WideLimb = detail::WideLimb;

    // The numbers of one length d: [10^(d−1), 10^d − 1] (from 1 for d = 1: 0 is not positive),
    // whose top limbs hold 18·Width − d leading zeros that are no digits of them.
    struct Length {
        int digits;
        Sum lowest;
        Sum highest;
        int phantoms;
    };

    // A choice of the counts of the digits above d.
    struct Node {
        // Their powers' sum, and where the number lies: [sum, sum + places·d^k] within the
        // length. They point into the parent's loop or at the length's ends, which outlive the
        // node: a child costs no copy of its sums.
        const Sum* sum;
        const Sum* low;
        const Sum* high;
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
    explicit OrderSearchIn(int k) : m_k(k), m_bound(invariantDigitBound(k)), m_taskDigit(taskDigitOf(k))
    {
        for (std::uint32_t d = 0; d < 10; ++d)
            m_powers[d] = Sum::power(d, k);
        m_multiples.resize(10 * static_cast<std::size_t>(m_bound + 1));
        for (int d = 0; d < 10; ++d) {
            for (int count = 1; count <= m_bound; ++count)
                m_multiples[index(d, count)] = m_multiples[index(d, count - 1)].plus(m_powers[static_cast<std::size_t>(d)]);
        }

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
        for (std::size_t d = 2; d < 10; ++d) {
            for (int residue = 0; residue < 9; ++residue) {
                for (int count = 0; count < 9; ++count) {
                    const int rest = m_leastDigits[d - 1][static_cast<std::size_t>((residue + count * weight[d]) % 9)];
                    int& least = m_leastDigits[d][static_cast<std::size_t>(residue)];
                    least = std::min(least, count + rest);
                }
            }
        }
        m_twosStep = 9 / std::gcd(9, weight[2]);
        for (int residue = 0; residue < 9; ++residue) {
            for (int twos = m_twosStep - 1; twos >= 0; --twos) {
                if ((residue + twos * weight[2]) % 9 == 0)
                    m_firstTwos[static_cast<std::size_t>(residue)] = twos;
            }
        }
        for (std::size_t d = 1; d < 10; ++d) {
            const int step = d == 2 ? m_twosStep : 1;
            m_countSteps[d] = step;
            m_residueSteps[d] = step * weight[d] % 9;
            m_lowSteps[d] = m_powers[d].times(static_cast<std::uint32_t>(step));
            m_highSteps[d] = m_powers[d].minus(m_powers[d - 1]).times(static_cast<std::uint32_t>(step));
        }
        for (int d = 0; d < 10; ++d)
            m_narrow[static_cast<std::size_t>(d)] = std::max<std::size_t>(
                {1, multiple(d, m_bound).significant(), m_lowSteps[static_cast<std::size_t>(d)].significant()});
    }

    void split(std::vector<Task>& tasks) const override
    {
        for (int digits = 1; digits <= m_bound; ++digits) {
            const Length length = lengthOf(digits);
            Node root = start(digits);
            const Sum sum;
            Sum high;
            if (setRange(root, sum, high, 9, length))
                visit<9>(root, length, &tasks, nullptr);
        }
    }

    void run(const Task& task, std::vector<std::string>& found) const override
    {
        const Length length = lengthOf(task.length);
        Node node = start(task.length);
        Sum sum;
        for (int d = 9; d > m_taskDigit; --d) {
            const int count = task.counts[static_cast<std::size_t>(9 - d)];
            sum = sum.plus(multiple(d, count));
            node.places -= count;
            node.counts += fieldValue(d, count);
            node.residue = (node.residue + count * m_weights[static_cast<std::size_t>(d)]) % 9;
        }
        Sum high;
        if (!setRange(node, sum, high, m_taskDigit, length))
            return;
        if (m_taskDigit == 7)
            visit<7>(node, length, nullptr, &found);
        else
            visit<6>(node, length, nullptr, &found);
    }

private:
    Length lengthOf(int digits) const
    {
        return {digits, Sum::tenToThe(static_cast<std::size_t>(digits - 1)), Sum::allNines(static_cast<std::size_t>(digits)),
                kWideDigits * static_cast<int>(Width) - digits};
    }

    static Node start(int places) { return {nullptr, nullptr, nullptr, places, 0, 0, 0, 0, 0}; }

    // [sum, sum + places·d^k] within the length, high kept in `high`; false when they miss each
    // other.
    bool setRange(Node& node, const Sum& sum, Sum& high, int d, const Length& length) const
    {
        high = sum.plus(multiple(d, node.places));
        if (high < length.lowest || sum > length.highest)
            return false;
        node.sum = &sum;
        node.low = sum < length.lowest ? &length.lowest : &sum;
        node.high = high > length.highest ? &length.highest : &high;
        return true;
    }

    std::size_t index(int d, int count) const { return static_cast<std::size_t>(d * (m_bound + 1) + count); }
    // count·d^k, for a count of 0 to D.
    const Sum& multiple(int d, int count) const { return m_multiples[index(d, count)]; }

    // With the counts of the digits above d chosen and [low, high] not empty: cuts the node when
    // its residue or its shared leading digits rule it out, else chooses the count of d.
    // One function per digit, so that every level has its masks, shifts and steps as constants.
    template <int d>
    void visit(const Node& node, const Length& length, std::vector<Task>* tasks, std::vector<std::string>* found) const
    {
        if constexpr (d >= kDeepestTaskDigit) {
            if (tasks && d == m_taskDigit) {
                Task task{m_k, length.digits, {}};
                for (int e = 9; e > d; --e)
                    task.counts[static_cast<std::size_t>(9 - e)] = static_cast<std::uint16_t>(fieldOf(node.counts, e));
                tasks->push_back(task);
                return;
            }
        }
        if (m_leastDigits[static_cast<std::size_t>(d)][static_cast<std::size_t>(node.residue)] > node.places)
            return;

        // The whole limbs that low and high share beyond the parent's, then the leading digits of
        // the first limb where they differ: its upper nine digits when both ends have the same,
        // then the groups of three of the nine where they differ, then the digits of the first
        // group that differs. The top limbs have phantom leading zeros when the length is no
        // multiple of 9: they are no digits of the number (the fields count no zero, and they
        // are taken off the count of places). A digit above d held more often than it is
        // counted cuts the node as soon as the whole limbs show it, before the partial limb is
        // read: most nodes of the lowest levels end there.
        int limbs = node.limbs;
        int digits = node.digits;
        Packed fields = node.fields;
        for (; limbs < static_cast<int>(Width); ++limbs) {
            const WideLimb limb = node.low->limbs[Width - 1 - static_cast<std::size_t>(limbs)];
            if (limb != node.high->limbs[Width - 1 - static_cast<std::size_t>(limbs)])
                break;
            fields += limbFields(static_cast<Limb>(limb / detail::kLimbBase)) + limbFields(static_cast<Limb>(limb % detail::kLimbBase));
            digits += kWideDigits;
        }
        if (limbs != node.limbs && exceedsCounts<d>(node.counts, fields))
            return;
        Packed leadFields = fields;
        int leadDigits = digits;
        if (limbs < static_cast<int>(Width)) {
            const WideLimb lowWide = node.low->limbs[Width - 1 - static_cast<std::size_t>(limbs)];
            const WideLimb highWide = node.high->limbs[Width - 1 - static_cast<std::size_t>(limbs)];
            Limb low = static_cast<Limb>(lowWide / detail::kLimbBase);
            Limb high = static_cast<Limb>(highWide / detail::kLimbBase);
            if (low == high) {
                leadFields += limbFields(low);
                if (exceedsCounts<d>(node.counts, leadFields))
                    return;
                leadDigits += 9;
                low = static_cast<Limb>(lowWide % detail::kLimbBase);
                high = static_cast<Limb>(highWide % detail::kLimbBase);
            }
            const int groups = int{low / 1000000 == high / 1000000} + int{low / 1000 == high / 1000};
            const std::array<Limb, 3> lowGroups{low / 1000000, low / 1000 % 1000, low % 1000};
            const std::array<Limb, 3> highGroups{high / 1000000, high / 1000 % 1000, high % 1000};
            const Limb lowGroup = lowGroups[static_cast<std::size_t>(groups)];
            const Limb highGroup = highGroups[static_cast<std::size_t>(groups)];
            const int shared = int{lowGroup / 10 == highGroup / 10} + int{lowGroup / 100 == highGroup / 100};
            const std::array<Limb, 3> sharedPart{0, lowGroup / 100, lowGroup / 10};
            leadFields += (groups > 0 ? kGroupFields[lowGroups[0]] : 0) + (groups > 1 ? kGroupFields[lowGroups[1]] : 0)
                        + kGroupFields[sharedPart[static_cast<std::size_t>(shared)]];
            leadDigits += 3 * groups + shared;
        }
        // Both ends have the length's digits: the phantom zeros are always among the shared ones.
        leadDigits -= length.phantoms;
        if (exceedsCounts<d>(node.counts, leadFields))
            return;
        const int lowLeading = leadDigits - fieldTotal(leadFields & fieldsAbove(d)); // leading places of digits d or below
        if (lowLeading > node.places)
            return;
        if constexpr (d == 0) {
            // low = high and its digits are the multiset.
            std::string text;
            detail::appendDecimal(node.low->natural(), text);
            found->push_back(std::move(text));
        } else {
            choose<d>(node, length, leadFields, lowLeading, limbs, digits, fields, tasks, found);
        }
    }

    // Whether the leading digits hold some digit above d more often than counts counts it, all
    // fields at once: a field that goes below zero clears its guard bit.
    template <int d>
    static bool exceedsCounts(Packed counts, Packed leading)
    {
        constexpr Packed above = fieldsAbove(d);
        constexpr Packed guards = kGuards & above;
        return (((counts | guards) - (leading & above)) & guards) != guards;
    }

    // The count of d, for a node that its leading digits allow: at least its occurrences among
    // them, at most what leaves room for the leading digits below d; for the twos, in the class
    // that completes the residue. Each count is a child, with the shared whole limbs found here.
    template <int d>
    void choose(const Node& node, const Length& length, Packed leadFields, int lowLeading, int limbs, int digits,
                Packed fields, std::vector<Task>* tasks, std::vector<std::string>* found) const
    {
        const int leadingD = fieldOf(leadFields, d);
        int count = leadingD;
        const int last = node.places - (lowLeading - leadingD);
        const int step = m_countSteps[d];
        if constexpr (d == 2)
            count += ((m_firstTwos[static_cast<std::size_t>(node.residue)] - count) % step + step) % step;
        if (count > last)
            return;
        Sum low = *node.sum;
        addNarrow<d>(low, multiple(d, count));
        Sum high = low;
        addNarrow<d - 1>(high, multiple(d - 1, node.places - count));
        int residue = (node.residue + count * m_weights[d]) % 9;
        // Skip the children whose range lies wholly below the length. Both ends grow with the
        // count: once inside a bound, an end stays there (low above the least, high below the
        // greatest until it passes it).
        while (count <= last && high < length.lowest) {
            count += step;
            addNarrow<d>(low, m_lowSteps[d]);
            addNarrow<d>(high, m_highSteps[d]);
            residue += m_residueSteps[d];
            residue -= residue >= 9 ? 9 : 0;
        }
        bool lowInside = !(low < length.lowest);
        bool highInside = !(high > length.highest);
        Node child;
        child.limbs = limbs;
        child.digits = digits;
        child.fields = fields;
        for (; count <= last; count += step) {
            if (!highInside && low > length.highest)
                break;
            child.sum = &low;
            child.low = lowInside ? &low : &length.lowest;
            child.high = highInside ? &high : &length.highest;
            child.places = node.places - count;
            child.counts = node.counts + fieldValue(d, count);
            child.residue = residue;
            visit<d - 1>(child, length, tasks, found);
            addNarrow<d>(low, m_lowSteps[d]);
            addNarrow<d>(high, m_highSteps[d]);
            residue += m_residueSteps[d];
            residue -= residue >= 9 ? 9 : 0;
            lowInside = lowInside || !(low < length.lowest);
            highInside = highInside && !(high > length.highest);
        }
    }

    // x += y for a y no wider than D·e^k: the limbs of y above its width are zeros, and the carry
    // out of them runs only as far as it goes.
    template <int e>
    void addNarrow(Sum& x, const Sum& y) const
    {
        x.addNarrow(y, m_narrow[e]);
    }

    int m_k;
    int m_bound; // D
    int m_taskDigit;
    std::array<Sum, 10> m_powers;
    std::vector<Sum> m_multiples; // count·d^k for every digit and every count up to D
    std::array<int, 10> m_weights{}; // e^k − e mod 9
    static constexpr int kNever = 1 << 20; // more places than any length has
    // The fewest digits from 2 to d that complete a residue of the counts above d (kNever when
    // none do): more than the places left cut the node.
    std::array<std::array<int, 9>, 10> m_leastDigits{};
    int m_twosStep = 1;                   // the count of twos is fixed modulo this
    std::array<int, 9> m_firstTwos{};     // the least count of twos that completes a residue
    std::array<int, 10> m_countSteps{};   // how the count of d steps: 1, or m_twosStep for d = 2
    std::array<int, 10> m_residueSteps{}; // what one step adds to the residue
    std::array<Sum, 10> m_lowSteps;       // and to low: step·d^k
    std::array<Sum, 10> m_highSteps;      // and to high: step·(d^k − (d − 1)^k)
    std::array<std::size_t, 10> m_narrow{}; // the limbs of D·d^k and of its step, at least 1
};

// The search of order k in sums of `width` limbs: the narrow widths (1 to 6 limbs), the middle
// ones (7 to 12) and the wide ones (up to 64), each for a width that no narrower one holds; null
// above its widths.
std::unique_ptr<OrderSearch> narrowOrderSearch(std::size_t width, int k);
std::unique_ptr<OrderSearch> middleOrderSearch(std::size_t width, int k);
std::unique_ptr<OrderSearch> wideOrderSearch(std::size_t width, int k);

// The first width of W... that holds `needed` limbs, for the files that build them.
template <std::size_t... W>
std::unique_ptr<OrderSearch> searchOfWidth(std::size_t needed, int k)
{
    std::unique_ptr<OrderSearch> search;
    ((search == nullptr && needed <= W ? (search = std::make_unique<OrderSearchIn<W>>(k), 0) : 0), ...);
    return search;
}

} // namespace velorin::detail
