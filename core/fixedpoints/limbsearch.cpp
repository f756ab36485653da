// The search on limbs of nine decimal digits, for powers whose sums outgrow 64 bits. Every sum has
// the same fixed number of limbs, so that the levels of the enumeration add without allocating.
#include <cstdint>
#include <vector>

#include "arith/digitpowertable.h"
#include "arith/limbs.h"
#include "fixedpoints/fastsearch.h"

namespace velorin::detail {
namespace {

// What every subtree of one search reads: the powers and the sum of the nine prefix.
struct LimbSearchPowers {
    explicit LimbSearchPowers(const SearchPlan& plan)
        // A number below (10^9)^m times a factor below 10^9 needs m + 1 limbs: the largest a is
        // (prefix + size) × 9^k and T_k(a) is at most (digits of a) × 9^k.
        : powers(plan.k, 1), prefix(powers.width(), 0)
    {
        addMultiple(prefix, powers[9], static_cast<std::uint32_t>(plan.prefixLength));
    }

    DigitPowerTable powers; // d^k for d = 0 … 9, powers.width() limbs each
    std::vector<Limb> prefix;
};

class LimbVisitor {
public:
    LimbVisitor(const LimbSearchPowers& shared, std::vector<std::string>& found, Isa isa)
        : m_found(found), m_powers(shared.powers), m_width(m_powers.width()),
          m_sums((kLastSize + 1) * m_width, 0), m_a(m_width, 0), m_isa(isa)
    {
        std::copy(shared.prefix.begin(), shared.prefix.end(), m_sums.begin());
    }

    void enter(int level, int d) { add(sums(level + 1), sums(level), m_powers[d], m_isa); }

    // a = the sums above plus d^k; a fixed point when T_k(a), the sum of count × d^k over a's
    // digits, is a again.
    void leaf(int level, int d)
    {
        if (m_powers.isSumOf(m_a, addCountingDigits(m_a, sums(level), m_powers[d], m_isa))) {
            std::string text;
            appendDecimal(m_a, text);
            m_found.push_back(std::move(text));
        }
    }

private:
    Limbs sums(int level) { return {&m_sums[static_cast<std::size_t>(level) * m_width], m_width}; }

    std::vector<std::string>& m_found;
    const DigitPowerTable& m_powers;
    std::size_t m_width;
    std::vector<Limb> m_sums; // one sum per level, level 0 holding the nine prefix
    std::vector<Limb> m_a;
    Isa m_isa;
};

} // namespace

std::vector<std::string> limbSearch(const SearchPlan& plan, unsigned threads, const ProgressSink& progress, Isa isa)
{
    const LimbSearchPowers shared(plan);
    // A candidate costs its additions and digit counts over every limb, and a part that does not
    // grow with them (measured: 40 ns at k = 19, 15 µs at k = 32767).
    const auto nanoseconds = 30 + 4 * static_cast<std::int64_t>(shared.powers.width());
    return searchInSubtrees(plan.lastSize, nanoseconds, threads, [&](std::vector<std::string>& found) { return LimbVisitor(shared, found, isa); },
                            progress);
}

} // namespace velorin::detail
