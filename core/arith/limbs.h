#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "arith/isa.h"

// Non-negative integers as little-endian limbs in base 10^9: the one place of the core where
// numbers carry. The decimal base makes the text and the digit counts of a number a matter of
// each limb on its own, and a 32-bit limb times a 32-bit count fits a 64-bit lane, so that a sum
// of count × power gathers all its terms before it carries once.
//
// The operations work on spans of limbs of any width; FixedNatural gives them a width known at
// compile time (the searches), Natural a width that grows (T_k, whole parts of typed numbers).
// A span may hold leading zero limbs; they change no value.
namespace velorin::detail {

using Limb = std::uint32_t;
using Lane = std::uint64_t; // one limb's column of a sum, before it carries
inline constexpr Limb kLimbBase = 1'000'000'000;
inline constexpr int kLimbDigits = 9;

using Limbs = std::span<Limb>;
using ConstLimbs = std::span<const Limb>;

// How many times each digit 0 to 9 occurs in a number's decimal text.
using DigitCounts = std::array<std::uint32_t, 10>;

// counts[d], read on its own. The counts are written one by one as a step ends, and read at once
// by the next: a wider load of counts that narrower stores have just written waits until they
// reach the cache, where a load of one count takes it from its store. The empty assembly holds
// the count in a general register, so that the vectoriser cannot merge the loads.
inline std::uint32_t countOf(const DigitCounts& counts, std::size_t d)
{
    std::uint32_t count = counts[d];
#if defined(__GNUC__)
    asm("" : "+r"(count));
#endif
    return count;
}

// How many of the counted digits are 1 to 9: counts[1] + ... + counts[9], each read on its own.
inline std::uint64_t nonzeroDigits(const DigitCounts& counts)
{
    std::uint64_t nonzero = 0;
    for (std::size_t d = 1; d < 10; ++d)
        nonzero += countOf(counts, d);
    return nonzero;
}

// 10^0 to 10^9: the powers of ten within a limb and the base.
inline constexpr std::array<Limb, kLimbDigits + 1> kPowersOfTen = {1,      10,      100,      1000,      10000,
                                                                  100000, 1000000, 10000000, 100000000, kLimbBase};

// The digits of n (1 for 0), without a division.
constexpr std::size_t decimalLength(std::uint64_t n)
{
    std::size_t digits = 1;
    for (std::uint64_t power = 10; digits < 20 && power <= n; power *= 10)
        ++digits;
    return digits;
}

// The limbs that n decimal digits need.
constexpr std::size_t limbsForDigits(std::size_t n) { return (n + kLimbDigits - 1) / kLimbDigits; }

// The carry loops, for limbs of any decimal base: L holds a limb below Base, and Wide a limb times
// a small factor plus a carry. The number layer's own limbs (Limb below kLimbBase, products in a
// Lane) are one instance; the census holds its sums on limbs of sixteen digits in 64 bits, another.

// What a carry loop does with each limb it writes, when nothing: the loops below take a visitor
// that sees every limb as it comes out of the carry, so that a caller counts its digits in the
// same pass without a loop of its own.
struct IgnoreLimbs {
    template <typename L>
    constexpr void operator()(L) const {}
};

// to = a + b. b may be narrower than a; to has the width of a and may be a itself (or b, when
// both have the same width). Returns the carry out of the top limb: 0 or 1. Base + Base - 1 must
// fit in L. visit(limb) sees every limb of to, lowest first, as it is written.
template <typename L, L Base, typename Visit = IgnoreLimbs>
constexpr L addLimbs(std::span<L> to, std::span<const L> a, std::span<const L> b, Visit&& visit = {})
{
    L carry = 0;
    std::size_t i = 0;
    for (; i < b.size(); ++i) {
        const L v = a[i] + b[i] + carry;
        carry = v >= Base;
        to[i] = carry ? v - Base : v;
        visit(to[i]);
    }
    for (; i < a.size(); ++i) {
        const L v = a[i] + carry;
        carry = v >= Base;
        to[i] = carry ? v - Base : v;
        visit(to[i]);
    }
    return carry;
}

// to = a - b for a >= b, with the widths of addLimbs(). Returns the borrow out of the top limb,
// which is 0 exactly when a >= b.
template <typename L, L Base>
constexpr L subtractLimbs(std::span<L> to, std::span<const L> a, std::span<const L> b)
{
    L borrow = 0;
    std::size_t i = 0;
    for (; i < b.size(); ++i) {
        const L take = b[i] + borrow;
        borrow = a[i] < take;
        to[i] = borrow ? a[i] + (Base - take) : a[i] - take;
    }
    for (; i < a.size(); ++i) {
        const L take = borrow;
        borrow = a[i] < take;
        to[i] = borrow ? Base - 1 : a[i] - take;
    }
    return borrow;
}

// n ×= factor. Returns the carry out of the top limb (below factor + 1). (Base - 1) × factor +
// factor must fit in Wide.
template <typename Wide, typename L, L Base>
constexpr Wide multiplyLimbs(std::span<L> n, std::uint32_t factor)
{
    Wide carry = 0;
    for (L& limb : n) {
        const Wide v = Wide{limb} * factor + carry;
        limb = static_cast<L>(v % Base);
        carry = v / Base;
    }
    return carry;
}

// to = the columns `lanes` of a sum, each below the largest Wide minus its carry, carried into
// limbs. Returns the carry out of the top limb. visit(limb) sees every limb of to, lowest first.
template <typename Wide, typename L, L Base, typename Visit = IgnoreLimbs>
constexpr Wide carryLanes(std::span<L> to, std::span<const Wide> lanes, Visit&& visit = {})
{
    Wide carry = 0;
    for (std::size_t i = 0; i < lanes.size(); ++i) {
        const Wide v = lanes[i] + carry;
        to[i] = static_cast<L>(v % Base);
        carry = v / Base;
        visit(to[i]);
    }
    return carry;
}

// The same on the layer's own limbs.
inline Limb add(Limbs to, ConstLimbs a, ConstLimbs b) { return addLimbs<Limb, kLimbBase>(to, a, b); }
inline Limb subtract(Limbs to, ConstLimbs a, ConstLimbs b) { return subtractLimbs<Limb, kLimbBase>(to, a, b); }

// to += a × factor, a no wider than to. Returns the carry out of the top limb (below factor + 1).
inline Lane addMultiple(Limbs to, ConstLimbs a, std::uint32_t factor)
{
    Lane carry = 0;
    std::size_t i = 0;
    for (; i < a.size(); ++i) {
        const Lane v = Lane{to[i]} + Lane{a[i]} * factor + carry; // below 2^32 × 10^9 < 2^64
        to[i] = static_cast<Limb>(v % kLimbBase);
        carry = v / kLimbBase;
    }
    for (; i < to.size() && carry != 0; ++i) {
        const Lane v = Lane{to[i]} + carry;
        to[i] = static_cast<Limb>(v % kLimbBase);
        carry = v / kLimbBase;
    }
    return carry;
}

inline Lane multiply(Limbs n, std::uint32_t factor) { return multiplyLimbs<Lane, Limb, kLimbBase>(n, factor); }

// -1, 0 or 1 as a < b, a = b, a > b; the widths may differ.
inline int compare(ConstLimbs a, ConstLimbs b)
{
    for (std::size_t i = a.size(); i > b.size(); --i) {
        if (a[i - 1] != 0)
            return 1;
    }
    for (std::size_t i = b.size(); i > a.size(); --i) {
        if (b[i - 1] != 0)
            return -1;
    }
    for (std::size_t i = std::min(a.size(), b.size()); i-- > 0;) {
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    }
    return 0;
}

// The width without the leading zero limbs: 0 for zero.
inline std::size_t significantLimbs(ConstLimbs n)
{
    std::size_t top = n.size();
    while (top > 0 && n[top - 1] == 0)
        --top;
    return top;
}

// The digits 1 to 9 of each group of three decimal digits, counted in 7-bit fields of one word
// (field d - 1 for the digit d), so that a limb's digits are counted by three table entries.
// Zeros are not counted: leading zero limbs would blur them, and they add nothing to T_k.
inline constexpr int kDigitFieldBits = 7;
constexpr std::array<std::uint64_t, 1000> makeDigitFields()
{
    std::array<std::uint64_t, 1000> fields{};
    for (int group = 0; group < 1000; ++group) {
        for (int rest = group, i = 0; i < 3; ++i, rest /= 10) {
            if (rest % 10 != 0)
                fields[static_cast<std::size_t>(group)] += std::uint64_t{1} << (kDigitFieldBits * (rest % 10 - 1));
        }
    }
    return fields;
}
inline constexpr std::array<std::uint64_t, 1000> kDigitFields = makeDigitFields();

// The fields of the digits 1 to 9 of one limb, from its three groups of three digits.
inline std::uint64_t limbDigitFields(Limb v)
{
    return kDigitFields[v % 1000] + kDigitFields[v / 1000 % 1000] + kDigitFields[v / 1000000];
}
// The field of digit d (1 to 9) among such fields.
inline std::uint32_t digitField(std::uint64_t fields, int d)
{
    return static_cast<std::uint32_t>((fields >> (kDigitFieldBits * (d - 1))) & 127);
}

// Counts the digits 1 to 9 of limbs given one at a time.
class NonzeroDigitTally {
public:
    void add(Limb v)
    {
        m_fields += limbDigitFields(v);
        // A limb adds at most 9 to a field: 14 limbs stay below its 127.
        if (++m_pending == 14)
            spill();
    }
    DigitCounts counts()
    {
        spill();
        return m_counts;
    }
    // How many digits 1 to 9 there are in all, after counts().
    std::uint32_t nonzero() const { return m_nonzero; }

private:
    void spill()
    {
        for (int d = 1; d < 10; ++d) {
            const std::uint32_t count = digitField(m_fields, d);
            m_counts[static_cast<std::size_t>(d)] += count;
            m_nonzero += count;
        }
        m_fields = 0;
        m_pending = 0;
    }

    DigitCounts m_counts{};
    std::uint32_t m_nonzero = 0;
    std::uint64_t m_fields = 0;
    int m_pending = 0;
};

// The wide variants of the sums of two numbers pay for their setup from this many limbs on
// (measured with the fixed-point search, whose sums have 21 limbs at k = 190 and 37 at k = 330).
inline constexpr std::size_t kWideAddLimbs = 20;
// add(to, a, b, isa) and addCountingDigits() with the vectors of isa (Avx2 or Avx512, which the
// processor must support), for any width.
Limb addWide(Limbs to, ConstLimbs a, ConstLimbs b, Isa isa);
DigitCounts addCountingDigitsWide(Limbs to, ConstLimbs a, ConstLimbs b, Isa isa);

// to = a + b, all three of the same width, with the vectors of isa (which the processor must
// support) for the widths where they pay. Returns the carry out of the top limb: 0 or 1.
inline Limb add(Limbs to, ConstLimbs a, ConstLimbs b, Isa isa)
{
    if (isa != Isa::Baseline && to.size() >= kWideAddLimbs && a.size() == to.size() && b.size() == to.size())
        return addWide(to, a, b, isa);
    return add(to, a, b);
}

// to = a + b, all three of the same width, and the counts of the digits 1 to 9 of to (counts[0]
// is 0): the sum and its digits in one pass. The sum must fit in the width. With the vectors of
// isa, which the processor must support, for the widths where they pay.
inline DigitCounts addCountingDigits(Limbs to, ConstLimbs a, ConstLimbs b, Isa isa = bestIsa())
{
    if (isa != Isa::Baseline && to.size() >= kWideAddLimbs)
        return addCountingDigitsWide(to, a, b, isa);
    NonzeroDigitTally tally;
    addLimbs<Limb, kLimbBase>(to, a, b, [&](Limb limb) { tally.add(limb); });
    return tally.counts();
}

// The number of digits of n's decimal text: 1 for zero.
std::size_t decimalLength(ConstLimbs n);

// The counts of the digits of n's decimal text, leading zeros of the top limb aside; zero counts
// one 0. T_k of n is the sum of counts[d] × d^k. With the vectors of isa, which the processor
// must support.
DigitCounts digitCounts(ConstLimbs n, Isa isa = bestIsa());

// Appends the decimal text of n (no leading zeros, "0" for zero) to out, with the vectors of isa
// (which the processor must support).
void appendDecimal(ConstLimbs n, std::string& out, Isa isa = bestIsa());

// Sums of count × power. accumulate() adds count × power into the lanes, limb by limb and with no
// carry; normalise() then carries the lanes once into limbs. A lane may gather terms whose counts
// add up to 2^64 / 10^9 (about 1.8 × 10^10) before it overflows.
inline void accumulate(std::span<Lane> lanes, ConstLimbs power, std::uint32_t count)
{
    for (std::size_t i = 0; i < power.size(); ++i)
        lanes[i] += Lane{power[i]} * count;
}

// to = the lanes carried; to has the width of lanes. Returns the carry out of the top limb. The
// AVX-512 variant carries eight lanes at a time and works for lanes below 2^52 (the sums of fewer
// than 2^22 counts × powers): lanes of any other size are carried by the baseline whatever isa
// asks.
Lane normalise(Limbs to, std::span<const Lane> lanes, Isa isa = bestIsa());

// A number of any size. It may hold leading zero limbs; the empty vector is zero.
using Natural = std::vector<Limb>;

// The value of a text of decimal digits ("" and leading zeros allowed).
Natural naturalOf(std::string_view digits);

// base^exponent for a base of 0 to 9 and an exponent >= 0.
Natural smallPower(std::uint32_t base, std::int32_t exponent);

// n += m, n growing as needed.
void addTo(Natural& n, ConstLimbs m);
// n -= m, for n >= m.
void subtractFrom(Natural& n, ConstLimbs m);
// n ×= factor, n growing as needed.
void multiplyBy(Natural& n, std::uint32_t factor);

// A number in Width limbs, for the searches whose sums have a bound known in advance: no
// allocation, and loops that the compiler may unroll. Every result must fit in Width limbs.
template <std::size_t Width>
struct FixedNatural {
    static constexpr std::size_t kDigits = Width * kLimbDigits;

    std::array<Limb, Width> limbs{};

    static FixedNatural of(std::uint64_t value)
    {
        FixedNatural n;
        for (std::size_t i = 0; i < Width && value != 0; ++i, value /= kLimbBase)
            n.limbs[i] = static_cast<Limb>(value % kLimbBase);
        return n;
    }
    // 10^n - 1 (n nines), for n up to kDigits.
    static FixedNatural allNines(std::size_t n)
    {
        FixedNatural nines;
        std::fill_n(nines.limbs.begin(), n / kLimbDigits, kLimbBase - 1);
        if (n % kLimbDigits != 0)
            nines.limbs[n / kLimbDigits] = kPowersOfTen[n % kLimbDigits] - 1;
        return nines;
    }
    // 10^n, for n below kDigits.
    static FixedNatural tenToThe(std::size_t n)
    {
        FixedNatural power;
        power.limbs[n / kLimbDigits] = kPowersOfTen[n % kLimbDigits];
        return power;
    }
    // base^exponent, for a base of 0 to 9.
    static FixedNatural power(std::uint32_t base, std::int32_t exponent)
    {
        const Natural n = smallPower(base, exponent);
        FixedNatural power;
        std::copy_n(n.begin(), std::min(n.size(), Width), power.limbs.begin());
        return power;
    }

    operator ConstLimbs() const { return limbs; }

    FixedNatural plus(const FixedNatural& other) const
    {
        FixedNatural sum;
        add(sum.limbs, limbs, other.limbs);
        return sum;
    }
    // this + m × factor.
    FixedNatural plusMultiple(const FixedNatural& m, std::uint32_t factor) const
    {
        FixedNatural sum = *this;
        addMultiple(sum.limbs, m.limbs, factor);
        return sum;
    }

    friend bool operator==(const FixedNatural& a, const FixedNatural& b) { return a.limbs == b.limbs; }
    // From the top limb down, in a loop of known length: the searches compare at every node.
    friend bool operator<(const FixedNatural& a, const FixedNatural& b)
    {
        for (std::size_t i = Width; i-- > 0;) {
            if (a.limbs[i] != b.limbs[i])
                return a.limbs[i] < b.limbs[i];
        }
        return false;
    }
    friend bool operator>(const FixedNatural& a, const FixedNatural& b) { return b < a; }
};

} // namespace velorin::detail
