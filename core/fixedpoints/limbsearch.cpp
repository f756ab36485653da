// The search on limbs of nine decimal digits, for powers whose sums outgrow 64 bits. Every sum has
// the same fixed number of limbs, so that the levels of the enumeration add without allocating.
#include <array>
#include <cstdint>
#include <vector>

#include "arith/natural.h"
#include "fixedpoints/enumeration.h"
#include "fixedpoints/fastsearch.h"

namespace velorin::detail {
namespace {

constexpr std::uint32_t kBase = kLimbBase;

// The digits 1 to 9 of a group of three decimal digits, counted in 7-bit fields (field d - 1 for
// the digit d). Zeros are not counted: they add nothing to T_k for k >= 1.
constexpr int kFieldBits = 7;
constexpr std::uint64_t kFieldMask = (1u << kFieldBits) - 1;
// A limb adds at most 9 to a field, so 14 limbs stay below 127.
constexpr int kLimbsPerSpill = 14;

constexpr std::array<std::uint64_t, 1000> makeDigitFields()
{
    std::array<std::uint64_t, 1000> fields{};
    for (int group = 0; group < 1000; ++group) {
        for (int rest = group, i = 0; i < 3; ++i, rest /= 10) {
            const int d = rest % 10;
            if (d != 0)
                fields[static_cast<std::size_t>(group)] += std::uint64_t{1} << (kFieldBits * (d - 1));
        }
    }
    return fields;
}
constexpr auto kDigitFields = makeDigitFields();

class LimbVisitor {
public:
    LimbVisitor(const SearchPlan& plan, const FixedPointSink& found) : m_found(found)
    {
        const Natural nine = smallPower(9, plan.k);
        // A number below (10^9)^m times a factor below 10^9 needs m + 1 limbs: the largest a is
        // (prefix + size) × 9^k and T_k(a) is at most (digits of a) × 9^k.
        m_width = nine.size() + 1;
        m_powers.assign(10 * m_width, 0);
        for (std::uint32_t d = 1; d < 10; ++d) {
            const Natural power = smallPower(d, plan.k);
            for (std::size_t i = 0; i < power.size(); ++i)
                m_powers[d * m_width + i] = power[i];
        }
        m_sums.assign((kLastSize + 1) * m_width, 0);
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < m_width; ++i) {
            const std::uint64_t v = std::uint64_t{m_powers[9 * m_width + i]} * static_cast<std::uint64_t>(plan.prefixLength) + carry;
            m_sums[i] = static_cast<std::uint32_t>(v % kBase);
            carry = v / kBase;
        }
        m_a.assign(m_width, 0);
    }

    void enter(int level, int d)
    {
        const std::uint32_t* from = sums(level);
        const std::uint32_t* power = &m_powers[static_cast<std::size_t>(d) * m_width];
        std::uint32_t* to = sums(level + 1);
        std::uint32_t carry = 0;
        for (std::size_t i = 0; i < m_width; ++i) {
            std::uint32_t v = from[i] + power[i] + carry;
            carry = v >= kBase;
            to[i] = carry ? v - kBase : v;
        }
    }

    // a = the sums above plus d^k, added and counted in one pass over the limbs.
    void leaf(int level, int d)
    {
        const std::uint32_t* from = sums(level);
        const std::uint32_t* power = &m_powers[static_cast<std::size_t>(d) * m_width];
        std::array<std::uint64_t, 10> counts{};
        std::uint64_t fields = 0;
        std::uint32_t carry = 0;
        int pending = 0;
        for (std::size_t i = 0; i < m_width; ++i) {
            std::uint32_t v = from[i] + power[i] + carry;
            carry = v >= kBase;
            v = carry ? v - kBase : v;
            m_a[i] = v;
            fields += kDigitFields[v % 1000] + kDigitFields[v / 1000 % 1000] + kDigitFields[v / 1000000];
            if (++pending == kLimbsPerSpill) {
                spill(fields, counts);
                pending = 0;
            }
        }
        spill(fields, counts);
        if (isFixedPoint(counts)) {
            std::string text;
            appendDecimal(m_a, text);
            m_found(text);
        }
    }

private:
    std::uint32_t* sums(int level) { return &m_sums[static_cast<std::size_t>(level) * m_width]; }

    static void spill(std::uint64_t& fields, std::array<std::uint64_t, 10>& counts)
    {
        for (int d = 1; d < 10; ++d)
            counts[static_cast<std::size_t>(d)] += (fields >> (kFieldBits * (d - 1))) & kFieldMask;
        fields = 0;
    }

    // T_k(a) = the sum of count × d^k; its lowest limb rules out nearly every candidate before
    // the whole sum is formed.
    bool isFixedPoint(const std::array<std::uint64_t, 10>& counts)
    {
        std::uint64_t low = 0;
        for (std::size_t d = 1; d < 10; ++d)
            low += counts[d] * m_powers[d * m_width];
        if (low % kBase != m_a[0])
            return false;
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < m_width; ++i) {
            std::uint64_t v = carry;
            for (std::size_t d = 1; d < 10; ++d)
                v += counts[d] * m_powers[d * m_width + i];
            if (v % kBase != m_a[i])
                return false;
            carry = v / kBase;
        }
        return carry == 0;
    }

    const FixedPointSink& m_found;
    std::size_t m_width = 0;
    std::vector<std::uint32_t> m_powers; // d^k for d = 0 … 9, m_width limbs each
    std::vector<std::uint32_t> m_sums;   // one sum per level, level 0 holding the nine prefix
    std::vector<std::uint32_t> m_a;
};

} // namespace

void limbSearch(const SearchPlan& plan, const FixedPointSink& found)
{
    LimbVisitor visitor(plan, found);
    for (int n = kFirstSize; n <= plan.lastSize; ++n)
        boucle(n, visitor);
}

} // namespace velorin::detail
