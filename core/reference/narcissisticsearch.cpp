#include "reference/narcissisticsearch.h"

#include <algorithm>
#include <array>
#include <span>
#include <stdexcept>

#include "arith/limbs.h"

namespace velorin {
namespace {

// Every sum of the search is at most k × 9^k, below 10^k.
using Sum = detail::FixedNatural<detail::limbsForDigits(kMaxNarcissisticOrder)>;

// T_k depends only on the multiset of digits, so the search chooses how many nines, eights, …,
// ones a number has, and zeros fill the rest. The counts are chosen from the digit 9 down, so
// that what remains to be chosen can add little: after the nines and eights are fixed, the sum
// lies in a range [S, S + r·d^k] that narrows fast. Two facts prune each step:
// - the sum must have exactly k digits;
// - every number in the range shares the range's leading digits, and those digits belong to the
//   multiset: a digit already counted may not occur there more often than its count, and the
//   digits still to count there may not outnumber the places left.
class MultisetSearch {
public:
    explicit MultisetSearch(int k) : m_k(k)
    {
        for (std::uint32_t d = 0; d < 10; ++d)
            m_powers[d] = Sum::power(d, k);
        // Order 1 counts 0, a number of one digit; from order 2 on the least has a leading 1.
        m_lowest = k == 1 ? Sum() : Sum::tenToThe(static_cast<std::size_t>(k - 1));
        m_highest = Sum::allNines(static_cast<std::size_t>(k));
    }

    std::vector<std::string> run()
    {
        m_found.clear();
        m_counts.fill(0);
        visit(9, Sum(), m_k);
        std::sort(m_found.begin(), m_found.end());
        return m_found;
    }

private:
    // Counts for the digits above d are chosen, their powers add up to sum, and places are left.
    void visit(int d, const Sum& sum, int places)
    {
        if (d == 0) {
            check(sum);
            return;
        }
        Sum low = sum;
        Sum high = sum.plusMultiple(m_powers[d], static_cast<std::uint32_t>(places));
        if (high < m_lowest || low > m_highest)
            return;
        low = std::max(low, m_lowest);
        high = std::min(high, m_highest);

        std::array<int, 10> fixed{}; // occurrences of each digit among the leading digits
        std::array<std::uint8_t, kMaxNarcissisticOrder> lowDigits;
        std::array<std::uint8_t, kMaxNarcissisticOrder> highDigits;
        detail::writeDigits(low, std::span(lowDigits).first(static_cast<std::size_t>(m_k)));
        detail::writeDigits(high, std::span(highDigits).first(static_cast<std::size_t>(m_k)));
        for (int i = 0; i < m_k && lowDigits[i] == highDigits[i]; ++i)
            ++fixed[lowDigits[i]];
        for (int e = 9; e > d; --e) {
            if (fixed[e] > m_counts[e])
                return;
        }
        int stillToCount = 0; // leading places held by digits d or below
        for (int e = 0; e <= d; ++e)
            stillToCount += fixed[e];
        if (stillToCount > places)
            return;
        const int below = stillToCount - fixed[d];
        for (int count = fixed[d]; count <= places - below; ++count) {
            const Sum next = sum.plusMultiple(m_powers[d], static_cast<std::uint32_t>(count));
            if (next > m_highest)
                break;
            m_counts[d] = count;
            visit(d - 1, next, places - count);
        }
        m_counts[d] = 0;
    }

    // All counts are chosen: the sum is a solution when its own digits are that multiset.
    void check(const Sum& sum)
    {
        if (sum < m_lowest || sum > m_highest)
            return;
        const detail::DigitCounts counts = detail::digitCounts(sum);
        // Both have k digits in all, so equal counts of 1 to 9 mean equal counts of zeros too.
        for (int e = 1; e <= 9; ++e) {
            if (static_cast<int>(counts[static_cast<std::size_t>(e)]) != m_counts[e])
                return;
        }
        std::string text;
        detail::appendDecimal(sum, text);
        m_found.push_back(std::move(text));
    }

    int m_k;
    std::array<Sum, 10> m_powers;
    Sum m_lowest;
    Sum m_highest;
    std::array<int, 10> m_counts{};
    std::vector<std::string> m_found;
};

} // namespace

std::vector<std::string> narcissisticNumbers(int k)
{
    if (k < 1 || k > kMaxNarcissisticOrder)
        throw std::invalid_argument("narcissisticNumbers: order outside 1 to 39");
    return MultisetSearch(k).run();
}

} // namespace velorin
