// The portable layer of the limbs: texts, lengths, powers and growing numbers; and the choice
// among the kernels of the digit counts, the carry and the sum with its digits.
#include "arith/limbs.h"

#include <charconv>
#include <cstring>
#include <utility>

#include "arith/limbkernels.h"

namespace velorin::detail {
namespace {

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

namespace {

// The counts of the digits 1 to 9 of n, with their total in place of the count of 0.
DigitCounts nonzeroDigitCounts(ConstLimbs n, Isa isa)
{
#if defined(__x86_64__)
    // 256-bit vectors count these digits no faster than the tally does, and 512-bit ones only
    // from 56 limbs on: the tally starts at once, while the vectors pay for their
    // setup and, right after a sum stored the limbs, for reading them back whole.
    if (isa == Isa::Avx512 && n.size() >= kWideCountLimbs)
        return nonzeroDigitCountsAvx512(n);
#else
    (void)isa;
#endif
    NonzeroDigitTally tally;
    for (const Limb limb : n)
        tally.add(limb);
    DigitCounts counts = tally.counts();
    counts[0] = tally.nonzero();
    return counts;
}

} // namespace

DigitCounts digitCounts(ConstLimbs n, Isa isa)
{
    const DigitCounts counts = nonzeroDigitCounts(n, isa);
    return withZeros(counts, counts[0], n);
}

void appendDecimal(ConstLimbs n, std::string& out, Isa isa)
{
    const std::size_t top = significantLimbs(n);
    if (top == 0) {
        out += '0';
        return;
    }
    char head[kLimbDigits + 1];
    const std::size_t headLength = static_cast<std::size_t>(std::to_chars(head, head + sizeof head, n[top - 1]).ptr - head);
    const std::size_t start = out.size();
    out.resize(start + headLength + (top - 1) * kLimbDigits);
    std::memcpy(out.data() + start, head, headLength);
    char* cursor = out.data() + start + headLength;
#if defined(__x86_64__)
    // The vectors pay from a whole vector of limbs on; every iterate of a long search is printed.
    if (isa != Isa::Baseline && top - 1 >= 8) {
        writeLimbDigitsAvx2(n.data(), top - 1, cursor);
        return;
    }
#else
    (void)isa;
#endif
    for (std::size_t i = top - 1; i-- > 0; cursor += kLimbDigits)
        writeNineDigits(n[i], cursor);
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

Lane normalise(Limbs to, std::span<const Lane> lanes, Isa isa)
{
#if defined(__x86_64__)
    if (isa == Isa::Avx512) {
        Lane all = 0;
        for (const Lane lane : lanes)
            all |= lane;
        if (all < (Lane{1} << 52))
            return normaliseAvx512(to, lanes);
    }
#else
    (void)isa;
#endif
    return carryLanes<Lane, Limb, kLimbBase>(to, lanes);
}

Limb addWide(Limbs to, ConstLimbs a, ConstLimbs b, Isa isa)
{
#if defined(__x86_64__)
    if (isa == Isa::Avx512)
        return addLimbsAvx512(to, a, b);
    if (isa == Isa::Avx2)
        return addLimbsAvx2(to, a, b);
#endif
    return add(to, a, b);
}

DigitCounts addCountingDigitsWide(Limbs to, ConstLimbs a, ConstLimbs b, Isa isa)
{
#if defined(__x86_64__)
    if (isa == Isa::Avx512)
        return addCountingDigitsAvx512(to, a, b);
    if (isa == Isa::Avx2)
        return addCountingDigitsAvx2(to, a, b);
#endif
    return addCountingDigits(to, a, b, Isa::Baseline);
}

} // namespace velorin::detail
