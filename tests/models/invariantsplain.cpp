/*
 * Finds the positive integers equal to the sum of the k-th powers of their digits in three ways:
 * testing each integer, testing the image of each multiset of digits, and searching by length with
 * branches cut early. All three take the greatest possible number of digits from
 * invariantDigitBoundPlain, so a wrong bound would mislead them alike. The first two work in 64
 * bits and refuse a larger k; the third uses growing naturals.
 */
#include "models/invariantsplain.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>

#include "arith/limbs.h"
#include "models/literaldecimal.h"

namespace velorin {
namespace {

using detail::Natural;

// Wraps silently past 64 bits, so callers bound k first: the largest values they ask for are 10^7
// and 9^15.
std::uint64_t powerOf(std::uint64_t digit, int k)
{
    std::uint64_t power = 1;
    for (int i = 0; i < k; ++i)
        power *= digit;
    return power;
}

std::array<int, 10> digitsOf(std::uint64_t n)
{
    std::array<int, 10> counts{};
    for (; n != 0; n /= 10)
        ++counts[n % 10];
    return counts;
}

int lengthOf(std::uint64_t n)
{
    int digits = 0;
    for (; n != 0; n /= 10)
        ++digits;
    return digits;
}

std::string textOf(const Natural& n)
{
    std::string text;
    detail::appendDecimal(n, text);
    return text;
}

// One length at a time, the counts from the 9s down.
class PlainSearch {
public:
    explicit PlainSearch(int k) : m_k(k)
    {
        for (std::uint32_t d = 0; d < 10; ++d)
            m_powers[d] = detail::smallPower(d, k);
    }

    std::vector<std::string> run()
    {
        const int bound = invariantDigitBoundPlain(m_k);
        for (m_length = 1; m_length <= bound; ++m_length) {
            m_lowest = detail::naturalOf("1" + std::string(static_cast<std::size_t>(m_length - 1), '0'));
            m_highest = detail::naturalOf(std::string(static_cast<std::size_t>(m_length), '9'));
            visit(9, Natural{}, m_length);
        }
        return m_found;
    }

private:
    // The counts of the digits above d are in m_counts; sum is their powers' sum.
    void visit(int d, const Natural& sum, int places)
    {
        // At most the sum grows to this, with a d in every free place; at least it stays as it is,
        // with zeros there. Both ends are then held to numbers of m_length digits, which gives a
        // and b the same length.
        Natural high = sum;
        for (int i = 0; i < places; ++i)
            detail::addTo(high, m_powers[static_cast<std::size_t>(d)]);
        const Natural& low = detail::compare(sum, m_lowest) < 0 ? m_lowest : sum;
        if (detail::compare(high, m_highest) > 0)
            high = m_highest;
        if (detail::compare(low, high) > 0)
            return;
        const std::string a = textOf(low);
        const std::string b = textOf(high);
        std::array<int, 10> shared{};
        int small = 0;
        // Every number of the range starts with the digits that its ends share, so these must fit
        // the chosen counts and the free places. For k = 3 and length 3, with one 7 and no 3
        // chosen, d = 2 gives 343 to 359: the shared 3 exceeds its count of 0, and the branch is
        // cut.
        for (std::size_t i = 0; i < a.size() && a[i] == b[i]; ++i) {
            const int digit = a[i] - '0';
            ++shared[static_cast<std::size_t>(digit)];
            small += digit <= d ? 1 : 0;
        }
        for (int e = d + 1; e < 10; ++e) {
            if (shared[static_cast<std::size_t>(e)] > m_counts[static_cast<std::size_t>(e)])
                return;
        }
        if (small > places)
            return;
        // The text has m_length digits, as many as the counts and the zeros together, so no digit
        // in excess means that all are equal.
        if (d == 0) {
            m_found.push_back(a); // low = high, and its digits are the counts and the zeros
            return;
        }
        Natural child = sum;
        for (int count = 0; count <= places; ++count) {
            m_counts[static_cast<std::size_t>(d)] = count;
            visit(d - 1, child, places - count);
            detail::addTo(child, m_powers[static_cast<std::size_t>(d)]);
        }
        m_counts[static_cast<std::size_t>(d)] = 0;
    }

    int m_k;
    int m_length = 0;
    std::array<Natural, 10> m_powers;
    // Entry 0 stays 0: the zeros are the places left at d = 0.
    std::array<int, 10> m_counts{};
    Natural m_lowest;
    Natural m_highest;
    std::vector<std::string> m_found;
};

} // namespace

int invariantDigitBoundPlain(int k)
{
    if (k < 1)
        throw std::invalid_argument("invariantDigitBoundPlain: k below 1");
    const std::string nines = PuisCalcul("9", k);
    // For k = 3, 9^3 = 729: 4 × 729 = 2916 has more than 3 digits, but 5 × 729 = 3645 does not
    // have more than 4, so D = 4.
    int d = 1;
    // (d + 1)·9^k >= 10^d exactly when it has more than d digits.
    while (MulCalcul(nines, d + 1).size() > static_cast<std::size_t>(d))
        ++d;
    return d;
}

std::vector<std::string> invariantsByEveryInteger(int k)
{
    if (k < 1 || k > 6)
        throw std::invalid_argument("invariantsByEveryInteger: k outside 1 to 6");
    std::array<std::uint64_t, 10> powers{};
    for (std::uint64_t d = 0; d < 10; ++d)
        powers[d] = powerOf(d, k);
    const std::uint64_t end = powerOf(10, invariantDigitBoundPlain(k));
    std::vector<std::string> found;
    for (std::uint64_t x = 1; x < end; ++x) {
        std::uint64_t image = 0;
        for (std::uint64_t rest = x; rest != 0; rest /= 10)
            image += powers[rest % 10];
        if (image == x)
            found.push_back(std::to_string(x));
    }
    return found;
}

std::vector<std::string> invariantsByImages(int k)
{
    if (k < 1 || k > 15)
        throw std::invalid_argument("invariantsByImages: k outside 1 to 15");
    std::array<std::uint64_t, 10> powers{};
    for (std::uint64_t d = 0; d < 10; ++d)
        powers[d] = powerOf(d, k);
    const int places = invariantDigitBoundPlain(k);
    std::vector<std::uint64_t> found;
    // Every multiset of `places` digits as counts, the 9s first; zeros take the rest.
    std::array<int, 10> counts{};
    const auto visit = [&](auto& self, int d, int left, std::uint64_t sum) -> void {
        if (d == 0) {
            counts[0] = left;
            if (sum == 0)
                return; // the all-zero multiset: 0 is not positive
            // Zeros fill the sum up to D places, or shorter answers would be missed: for k = 3 and
            // D = 4, 153 gets one zero beside its 1, 5 and 3. The number added is never negative,
            // as D · 9^k is below 10^D.
            std::array<int, 10> digits = digitsOf(sum);
            digits[0] += places - lengthOf(sum);
            if (digits == counts)
                found.push_back(sum);
            return;
        }
        for (int c = 0; c <= left; ++c) {
            counts[static_cast<std::size_t>(d)] = c;
            self(self, d - 1, left - c, sum + static_cast<std::uint64_t>(c) * powers[static_cast<std::size_t>(d)]);
        }
    };
    visit(visit, 9, places, 0);
    // The visit goes by counts, not by value. Sorting must come before the conversion, since as
    // texts "153" would precede "2".
    std::sort(found.begin(), found.end());
    std::vector<std::string> texts;
    for (const std::uint64_t x : found)
        texts.push_back(std::to_string(x));
    return texts;
}

std::vector<std::string> invariantsPlainSearch(int k)
{
    if (k < 1)
        throw std::invalid_argument("invariantsPlainSearch: k below 1");
    return PlainSearch(k).run();
}

} // namespace velorin
