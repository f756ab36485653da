#include "models/narcissisticplain.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace velorin {
namespace {

// 24 × 9^24 < 2^127: every sum of this reference fits in 128 bits.
__extension__ typedef unsigned __int128 Wide;

constexpr int kMaxPlainOrder = 24;

// Visits every multiset of k digits as counts of the digits 9 down to 0, and keeps those whose
// power sum has k digits that form the same multiset.
class PlainSearch {
public:
    explicit PlainSearch(int k) : m_k(k)
    {
        for (int d = 0; d < 10; ++d) {
            m_powers[d] = 1;
            for (int i = 0; i < k; ++i)
                m_powers[d] *= static_cast<Wide>(d);
        }
    }

    std::vector<std::string> run()
    {
        visit(9, 0, m_k);
        std::sort(m_found.begin(), m_found.end());
        return m_found;
    }

private:
    void visit(int d, Wide sum, int places)
    {
        if (d == 0) {
            m_counts[0] = places;
            check(sum);
            return;
        }
        for (int count = 0; count <= places; ++count) {
            m_counts[d] = count;
            visit(d - 1, sum + m_powers[d] * static_cast<Wide>(count), places - count);
        }
    }

    void check(Wide sum)
    {
        std::string text;
        std::array<int, 10> counts{};
        do {
            const int digit = static_cast<int>(sum % 10);
            text += static_cast<char>('0' + digit);
            ++counts[digit];
            sum /= 10;
        } while (sum != 0);
        if (static_cast<int>(text.size()) != m_k || counts != m_counts)
            return;
        std::reverse(text.begin(), text.end());
        m_found.push_back(std::move(text));
    }

    int m_k;
    std::array<Wide, 10> m_powers{};
    std::array<int, 10> m_counts{};
    std::vector<std::string> m_found;
};

} // namespace

std::vector<std::string> narcissisticNumbersPlain(int k)
{
    if (k < 1 || k > kMaxPlainOrder)
        throw std::invalid_argument("narcissisticNumbersPlain: order outside 1 to 24");
    return PlainSearch(k).run();
}

} // namespace velorin
