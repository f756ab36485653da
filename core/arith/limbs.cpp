#include "arith/limbs.h"

#include <cstring>

namespace velorin::detail {
namespace {

constexpr Limb kPowersOfTen[kLimbDigits + 1] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, kLimbBase};

// "0000" to "9999": a limb prints as one digit and two table entries, with no chain of
// divisions, which matters because every iterate of a long search is printed.
struct Quads {
    std::array<char, 40000> chars{};
    constexpr Quads()
    {
        for (int i = 0; i < 10000; ++i) {
            chars[4 * i] = static_cast<char>('0' + i / 1000);
            chars[4 * i + 1] = static_cast<char>('0' + i / 100 % 10);
            chars[4 * i + 2] = static_cast<char>('0' + i / 10 % 10);
            chars[4 * i + 3] = static_cast<char>('0' + i % 10);
        }
    }
};
constexpr Quads kQuads;

void writeNineDigits(Limb limb, char* out)
{
    const Limb low = limb % 100000000;
    out[0] = static_cast<char>('0' + limb / 100000000);
    std::memcpy(out + 1, &kQuads.chars[4 * (low / 10000)], 4);
    std::memcpy(out + 5, &kQuads.chars[4 * (low % 10000)], 4);
}

} // namespace

std::size_t decimalLength(ConstLimbs n)
{
    const std::size_t top = significantLimbs(n);
    if (top == 0)
        return 1;
    std::size_t digits = 1;
    while (digits < kLimbDigits && n[top - 1] >= kPowersOfTen[digits])
        ++digits;
    return (top - 1) * kLimbDigits + digits;
}

DigitCounts digitCounts(ConstLimbs n)
{
    NonzeroDigitTally tally;
    for (const Limb limb : n)
        tally.add(limb);
    DigitCounts counts = tally.counts();
    std::uint32_t nonzero = 0;
    for (int d = 1; d < 10; ++d)
        nonzero += counts[static_cast<std::size_t>(d)];
    counts[0] = static_cast<std::uint32_t>(decimalLength(n)) - nonzero;
    return counts;
}

void writeDigits(ConstLimbs n, std::span<std::uint8_t> out)
{
    std::size_t place = out.size(); // digits still to write, from the right
    for (std::size_t i = 0; place > 0; ++i) {
        Limb limb = i < n.size() ? n[i] : 0;
        for (int j = 0; j < kLimbDigits && place > 0; ++j, limb /= 10)
            out[--place] = static_cast<std::uint8_t>(limb % 10);
    }
}

void appendDecimal(ConstLimbs n, std::string& out)
{
    const std::size_t top = significantLimbs(n);
    if (top == 0) {
        out += '0';
        return;
    }
    out += std::to_string(n[top - 1]);
    const std::size_t start = out.size();
    out.resize(start + (top - 1) * kLimbDigits);
    char* cursor = out.data() + start;
    for (std::size_t i = top - 1; i-- > 0; cursor += kLimbDigits)
        writeNineDigits(n[i], cursor);
}

Lane normalise(Limbs to, std::span<const Lane> lanes)
{
    Lane carry = 0;
    for (std::size_t i = 0; i < lanes.size(); ++i) {
        const Lane v = lanes[i] + carry;
        to[i] = static_cast<Limb>(v % kLimbBase);
        carry = v / kLimbBase;
    }
    return carry;
}

Natural naturalOf(std::string_view digits)
{
    Natural n;
    n.reserve(limbsForDigits(digits.size()));
    for (std::size_t end = digits.size(); end > 0;) {
        const std::size_t start = end > kLimbDigits ? end - kLimbDigits : 0;
        Limb limb = 0;
        for (std::size_t i = start; i < end; ++i)
            limb = limb * 10 + static_cast<Limb>(digits[i] - '0');
        n.push_back(limb);
        end = start;
    }
    return n;
}

Natural smallPower(std::uint32_t base, std::int32_t exponent)
{
    if (exponent == 0)
        return Natural{1};
    if (base == 0)
        return Natural{0};
    if (base == 1)
        return Natural{1};
    // Multiply by the largest power of the base that stays a single limb, as few times as that
    // allows, then by the remainder.
    std::uint32_t chunk = 1;
    int chunkExponent = 0;
    while (std::uint64_t{chunk} * base < kLimbBase) {
        chunk *= base;
        ++chunkExponent;
    }
    Natural n{1};
    std::int32_t left = exponent;
    while (left >= chunkExponent) {
        multiplyBy(n, chunk);
        left -= chunkExponent;
    }
    std::uint32_t rest = 1;
    for (; left > 0; --left)
        rest *= base;
    multiplyBy(n, rest);
    return n;
}

void addTo(Natural& n, ConstLimbs m)
{
    m = m.first(significantLimbs(m));
    if (n.size() < m.size())
        n.resize(m.size(), 0);
    if (add(n, n, m) != 0)
        n.push_back(1);
}

void subtractFrom(Natural& n, ConstLimbs m)
{
    subtract(n, n, m.first(significantLimbs(m)));
}

void multiplyBy(Natural& n, std::uint32_t factor)
{
    for (Lane carry = multiply(n, factor); carry != 0; carry /= kLimbBase)
        n.push_back(static_cast<Limb>(carry % kLimbBase));
}

DigitPowerTable::DigitPowerTable(std::int32_t k, std::size_t headroom)
{
    std::array<Natural, 10> powers;
    for (std::uint32_t d = 0; d < 10; ++d)
        powers[d] = smallPower(d, k);
    m_width = powers[9].size() + headroom;
    m_limbs.assign(10 * m_width, 0);
    for (std::size_t d = 0; d < 10; ++d) {
        std::copy(powers[d].begin(), powers[d].end(), m_limbs.begin() + static_cast<std::ptrdiff_t>(d * m_width));
        m_significant[d] = significantLimbs(powers[d]);
    }
}

void DigitPowerTable::accumulate(std::span<Lane> lanes, const DigitCounts& counts) const
{
    for (int d = 1; d < 10; ++d) {
        if (counts[static_cast<std::size_t>(d)] != 0)
            detail::accumulate(lanes, significant(d), counts[static_cast<std::size_t>(d)]);
    }
}

} // namespace velorin::detail
