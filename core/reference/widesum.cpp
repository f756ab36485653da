/*
 * Does exact decimal arithmetic on limbs of 13 digits. plus and times work limb by limb and may
 * leave a limb too large; carry then brings the lower ones back below kLimbBase. compare and
 * digits rely on that form, so each operation must end with carry.
 */
#include "reference/widesum.h"

namespace velorin::detail {

WideSum::WideSum(std::uint64_t small)
{
    m_limbs[0] = small;
    carry();
}

WideSum WideSum::power(std::uint32_t base, int exponent)
{
    WideSum result(1);
    for (int i = 0; i < exponent; ++i)
        result = result.times(base);
    return result;
}

WideSum WideSum::allNines(int n)
{
    WideSum result;
    // Each turn appends a nine: 0, 9, 99, and so on.
    for (int i = 0; i < n; ++i)
        result = result.times(10).plus(WideSum(9));
    return result;
}

WideSum WideSum::plus(const WideSum& other) const
{
    WideSum sum = *this;
    for (std::size_t i = 0; i < m_limbs.size(); ++i)
        sum.m_limbs[i] += other.m_limbs[i];
    sum.carry();
    return sum;
}

WideSum WideSum::times(std::uint32_t factor) const
{
    // Each limb is below 10^13, so a factor below 1.8 × 10^6 keeps it below 2^64 until the carry.
    WideSum product = *this;
    for (auto& limb : product.m_limbs)
        limb *= factor;
    product.carry();
    return product;
}

void WideSum::carry()
{
    // The top limb has no neighbour to carry into and is left as it is; the bound of 10^39 on
    // results keeps it within 13 digits.
    for (std::size_t i = 0; i + 1 < m_limbs.size(); ++i) {
        m_limbs[i + 1] += m_limbs[i] / kLimbBase;
        m_limbs[i] %= kLimbBase;
    }
}

int WideSum::compare(const WideSum& other) const
{
    for (std::size_t i = m_limbs.size(); i-- > 0;) {
        if (m_limbs[i] != other.m_limbs[i])
            return m_limbs[i] < other.m_limbs[i] ? -1 : 1;
    }
    return 0;
}

std::array<std::uint8_t, WideSum::kDigits> WideSum::digits() const
{
    std::array<std::uint8_t, kDigits> out{};
    for (std::size_t limb = 0; limb < m_limbs.size(); ++limb) {
        std::uint64_t value = m_limbs[limb];
        for (int j = 0; j < kLimbDigits; ++j) {
            // Limb 0 holds the lowest digits, so its first one lands in out[38]; the last digit of
            // limb 2 lands in out[0].
            out[kDigits - 1 - (limb * kLimbDigits + j)] = static_cast<std::uint8_t>(value % 10);
            value /= 10;
        }
    }
    return out;
}

} // namespace velorin::detail
