// The search on limbs of nine decimal digits, for powers whose sums outgrow 64 bits. Every sum has
// the same fixed number of limbs, so that the levels of the enumeration add without allocating.
#include <cstdint>
#include <vector>

#include "arith/limbs.h"
#include "fixedpoints/enumeration.h"
#include "fixedpoints/fastsearch.h"

namespace velorin::detail {
namespace {

class LimbVisitor {
public:
    LimbVisitor(const SearchPlan& plan, const FixedPointSink& found)
        // A number below (10^9)^m times a factor below 10^9 needs m + 1 limbs: the largest a is
        // (prefix + size) × 9^k and T_k(a) is at most (digits of a) × 9^k.
        : m_found(found), m_powers(plan.k, 1), m_width(m_powers.width())
    {
        m_sums.assign((kLastSize + 1) * m_width, 0);
        addMultiple(sums(0), m_powers[9], static_cast<std::uint32_t>(plan.prefixLength));
        m_a.assign(m_width, 0);
    }

    void enter(int level, int d) { add(sums(level + 1), sums(level), m_powers[d]); }

    // a = the sums above plus d^k; a fixed point when T_k(a), the sum of count × d^k over a's
    // digits, is a again.
    void leaf(int level, int d)
    {
        if (m_powers.isSumOf(m_a, addCountingDigits(m_a, sums(level), m_powers[d]))) {
            std::string text;
            appendDecimal(m_a, text);
            m_found(text);
        }
    }

private:
    Limbs sums(int level) { return {&m_sums[static_cast<std::size_t>(level) * m_width], m_width}; }

    const FixedPointSink& m_found;
    DigitPowerTable m_powers; // d^k for d = 0 … 9, m_width limbs each
    std::size_t m_width;
    std::vector<Limb> m_sums; // one sum per level, level 0 holding the nine prefix
    std::vector<Limb> m_a;
};

} // namespace

void limbSearch(const SearchPlan& plan, const FixedPointSink& found)
{
    LimbVisitor visitor(plan, found);
    for (int n = kFirstSize; n <= plan.lastSize; ++n)
        boucle(n, visitor);
}

} // namespace velorin::detail
