#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <new>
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

// How many of the counted digits are 1 to 9: counts[1] + ... + counts[9]. Each count is read on
// its own: a wider load of counts that narrower stores have just written waits for them.
inline std::uint64_t nonzeroDigits(const DigitCounts& counts)
{
    std::uint64_t nonzero = 0;
    for (std::size_t d = 1; d < 10; ++d)
        nonzero += counts[d];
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

// to = a + b. b may be narrower than a; to has the width of a and may be a itself (or b, when
// both have the same width). Returns the carry out of the top limb: 0 or 1. Base + Base - 1 must
// fit in L.
template <typename L, L Base>
constexpr L addLimbs(std::span<L> to, std::span<const L> a, std::span<const L> b)
{
    L carry = 0;
    std::size_t i = 0;
    for (; i < b.size(); ++i) {
        const L v = a[i] + b[i] + carry;
        carry = v >= Base;
        to[i] = carry ? v - Base : v;
    }
    for (; i < a.size(); ++i) {
        const L v = a[i] + carry;
        carry = v >= Base;
        to[i] = carry ? v - Base : v;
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
// limbs. Returns the carry out of the top limb.
template <typename Wide, typename L, L Base>
constexpr Wide carryLanes(std::span<L> to, std::span<const Wide> lanes)
{
    Wide carry = 0;
    for (std::size_t i = 0; i < lanes.size(); ++i) {
        const Wide v = lanes[i] + carry;
        to[i] = static_cast<L>(v % Base);
        carry = v / Base;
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

// to = a + b, all three of the same width, and the counts of the digits 1 to 9 of to: the sum
// and its digits in one pass. The sum must fit in the width.
inline DigitCounts addCountingDigits(Limbs to, ConstLimbs a, ConstLimbs b)
{
    NonzeroDigitTally tally;
    Limb carry = 0;
    for (std::size_t i = 0; i < to.size(); ++i) {
        const Limb v = a[i] + b[i] + carry;
        carry = v >= kLimbBase;
        to[i] = carry ? v - kLimbBase : v;
        tally.add(to[i]);
    }
    return tally.counts();
}

// The number of digits of n's decimal text: 1 for zero.
std::size_t decimalLength(ConstLimbs n);

// The counts of the digits of n's decimal text, leading zeros of the top limb aside; zero counts
// one 0. T_k of n is the sum of counts[d] × d^k. With the vectors of isa, which the processor
// must support.
DigitCounts digitCounts(ConstLimbs n, Isa isa = bestIsa());

// Appends the decimal text of n (no leading zeros, "0" for zero) to out.
void appendDecimal(ConstLimbs n, std::string& out);

// Sums of count × power. accumulate() adds count × power into the lanes, limb by limb and with no
// carry; normalise() then carries the lanes once into limbs. A lane may gather terms whose counts
// add up to 2^64 / 10^9 (about 1.8 × 10^10) before it overflows.
inline void accumulate(std::span<Lane> lanes, ConstLimbs power, std::uint32_t count)
{
    for (std::size_t i = 0; i < power.size(); ++i)
        lanes[i] += Lane{power[i]} * count;
}

// to = the lanes carried; to has the width of lanes. Returns the carry out of the top limb. The
// AVX-512 variant carries eight lanes at a time and needs every lane below 2^52 (the sums of
// fewer than 2^22 counts × powers); for larger lanes, the baseline.
Lane normalise(Limbs to, std::span<const Lane> lanes, Isa isa = Isa::Baseline);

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

// The ten powers 0^k … 9^k of one power k >= 1, each in the same number of limbs (the width), so
// that sums of them add limb by limb. The rows lie one after the other, 0^k first.
class DigitPowerTable {
public:
    DigitPowerTable() = default;
    // Each row holds the limbs of 9^k and headroom limbs more: a row's width then holds every
    // sum of fewer than (10^9)^headroom of the powers.
    explicit DigitPowerTable(std::int32_t k, std::size_t headroom = 0);

    std::size_t width() const { return m_width; }
    // d^k in width() limbs.
    ConstLimbs operator[](int d) const { return {m_limbs.data() + static_cast<std::size_t>(d) * m_stride, m_width}; }
    // d^k without its leading zero limbs.
    ConstLimbs significant(int d) const { return operator[](d).first(m_significant[static_cast<std::size_t>(d)]); }

    // lanes += Σ counts[d] × d^k, without carrying; lanes holds at least the significant limbs
    // of every power counted. This is the multiply-add of the ten powers that T_k is made of,
    // with the vectors of isa (which the processor must support).
    void accumulate(std::span<Lane> lanes, const DigitCounts& counts, Isa isa = bestIsa()) const;
    // to = Σ counts[d] × d^k, carried; to has at least the significant limbs of every power
    // counted, and room for the sum.
    void sum(Limbs to, const DigitCounts& counts, Isa isa = bestIsa()) const;
    // The same sum, and the counts of its digits as digitCounts(to) gives them, found in the
    // same pass: what one step of an iteration of T_k needs for the next.
    DigitCounts sumCountingDigits(Limbs to, const DigitCounts& counts, Isa isa = bestIsa()) const;
    // The same, the counts written into digits, which may be counts itself.
    void sumCountingDigits(Limbs to, const DigitCounts& counts, DigitCounts& digits, Isa isa = bestIsa()) const;
    // Whether n (of width() limbs) is Σ counts[d] × d^k (counts[0] is not read: 0^k is 0). The
    // sum is carried from the lowest limb up, and the test stops at the first limb that differs:
    // for nearly every candidate of a search, the lowest, which is therefore summed on its own.
    bool isSumOf(ConstLimbs n, const DigitCounts& counts) const
    {
        Lane low = 0;
        for (std::size_t d = 1; d < 10; ++d)
            low += Lane{counts[d]} * m_limbs[d * m_stride];
        if (low % kLimbBase != n[0])
            return false;
        Lane carry = low / kLimbBase;
        for (std::size_t i = 1; i < m_width; ++i) {
            Lane v = carry;
            for (std::size_t d = 1; d < 10; ++d)
                v += Lane{counts[d]} * m_limbs[d * m_stride + i];
            if (v % kLimbBase != n[i])
                return false;
            carry = v / kLimbBase;
        }
        return carry == 0;
    }

private:
    // The wide carry works in doubles, which hold the lanes of sums of fewer counts exactly.
    static constexpr std::uint64_t kWideCarryDigits = std::uint64_t{1} << 22;
    // The carry that a sum of counts into to takes, given the wanted isa.
    static Isa sumIsa(Limbs to, const DigitCounts& counts, Isa isa);

    // Whole vectors of doubles, for the rows that the wide step loads a vector at a time.
    template <typename T>
    struct VectorAligned {
        using value_type = T;
        VectorAligned() = default;
        template <typename U>
        VectorAligned(const VectorAligned<U>&) {}
        T* allocate(std::size_t n) { return static_cast<T*>(::operator new(n * sizeof(T), std::align_val_t{64})); }
        void deallocate(T* p, std::size_t) { ::operator delete(p, std::align_val_t{64}); }
        template <typename U>
        bool operator==(const VectorAligned<U>&) const { return true; }
    };

    std::size_t m_width = 0;
    // From one row to the next: the width rounded up to whole vectors of eight limbs, zeros after
    // each power, so that the wide sums read whole vectors of a row and nothing of the next.
    std::size_t m_stride = 0;
    std::array<std::size_t, 10> m_significant{};
    std::vector<Limb> m_limbs;
    // The same rows as doubles, which hold every limb exactly: the step of an iteration sums and
    // carries in the floating-point unit, whose multiply-add and rounding modes do in one
    // instruction what takes several on integers.
    std::vector<double, VectorAligned<double>> m_wideRows;
    std::size_t m_nineDigits = 0; // the digits of 9^k
};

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
