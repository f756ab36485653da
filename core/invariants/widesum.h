#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "arith/limbs.h"

// The sums of the invariant search: Width limbs of eighteen decimal digits in 64 bits, on the
// carry loops of the number layer. A search compares and adds at every node, and two digits of
// the layer's own limbs in one halve the limbs that each of those operations runs over.
namespace velorin::detail {

using WideLimb = std::uint64_t;
inline constexpr WideLimb kWideBase = 1'000'000'000'000'000'000;
inline constexpr int kWideDigits = 18;

__extension__ typedef unsigned __int128 WideProduct; // a limb times a count, with its carry

// The wide limbs that n decimal digits need.
constexpr std::size_t wideLimbsForDigits(std::size_t n) { return (n + kWideDigits - 1) / kWideDigits; }

// A number in Width wide limbs, little-endian; every result must fit in them.
template <std::size_t Width>
struct WideSum {
    std::array<WideLimb, Width> limbs{};

    // n in wide limbs: two of the layer's limbs in each.
    static WideSum of(ConstLimbs n)
    {
        WideSum wide;
        for (std::size_t i = 0; i < n.size() && i / 2 < Width; ++i)
            wide.limbs[i / 2] += i % 2 == 0 ? WideLimb{n[i]} : WideLimb{n[i]} * kLimbBase;
        return wide;
    }
    // base^exponent, for a base of 0 to 9.
    static WideSum power(std::uint32_t base, std::int32_t exponent) { return of(smallPower(base, exponent)); }
    // 10^n, for n below 18·Width.
    static WideSum tenToThe(std::size_t n)
    {
        WideSum power;
        WideLimb unit = 1;
        for (std::size_t i = 0; i < n % kWideDigits; ++i)
            unit *= 10;
        power.limbs[n / kWideDigits] = unit;
        return power;
    }
    // 10^n − 1 (n nines), for n up to 18·Width.
    static WideSum allNines(std::size_t n)
    {
        WideSum nines;
        std::fill_n(nines.limbs.begin(), n / kWideDigits, kWideBase - 1);
        if (n % kWideDigits != 0)
            nines.limbs[n / kWideDigits] = tenToThe(n % kWideDigits).limbs[0] - 1;
        return nines;
    }

    // The same number in the layer's limbs, for its decimal text.
    Natural natural() const
    {
        Natural n;
        for (const WideLimb limb : limbs) {
            n.push_back(static_cast<Limb>(limb % kLimbBase));
            n.push_back(static_cast<Limb>(limb / kLimbBase));
        }
        return n;
    }

    WideSum plus(const WideSum& other) const
    {
        WideSum sum;
        addLimbs<WideLimb, kWideBase>(sum.limbs, limbs, other.limbs);
        return sum;
    }
    WideSum minus(const WideSum& other) const
    {
        WideSum difference;
        subtractLimbs<WideLimb, kWideBase>(difference.limbs, limbs, other.limbs);
        return difference;
    }
    WideSum times(std::uint32_t factor) const
    {
        WideSum product = *this;
        multiplyLimbs<WideProduct, WideLimb, kWideBase>(std::span<WideLimb>(product.limbs), factor);
        return product;
    }
    // this += y for a y whose limbs from `width` up are zeros: the carry out of the low limbs,
    // rare, is the only thing that reaches the others.
    void addNarrow(const WideSum& y, std::size_t width)
    {
        // The search adds at every node, in widths of a few limbs that stay the same for an order:
        // a loop of known length for each of them has no branch of its own, the switch one that
        // is always taken the same way.
        switch (width) {
        case 1: return addFirst<1>(y);
        case 2: return addFirst<2>(y);
        case 3: return addFirst<3>(y);
        case 4: return addFirst<4>(y);
        case 5: return addFirst<5>(y);
        case 6: return addFirst<6>(y);
        default: break;
        }
        const std::span<WideLimb> low = std::span<WideLimb>(limbs).first(width);
        if (addLimbs<WideLimb, kWideBase>(low, low, std::span<const WideLimb>(y.limbs).first(width)) != 0 && width < Width) {
            const WideLimb one = 1;
            const std::span<WideLimb> high = std::span<WideLimb>(limbs).subspan(width);
            addLimbs<WideLimb, kWideBase>(high, high, std::span<const WideLimb>(&one, 1));
        }
    }
private:
    // addNarrow() for a width of N, its loops of known length; never called for an N above the
    // limbs (the switch names it for every sum).
    template <std::size_t N>
    void addFirst(const WideSum& y)
    {
        if constexpr (N > Width) {
            addNarrow(y, Width);
        } else {
            WideLimb carry = 0;
            for (std::size_t i = 0; i < N; ++i) {
                const WideLimb v = limbs[i] + y.limbs[i] + carry;
                carry = v >= kWideBase ? 1 : 0;
                limbs[i] = v - carry * kWideBase;
            }
            for (std::size_t i = N; carry != 0 && i < Width; ++i) {
                const WideLimb v = limbs[i] + 1;
                carry = v == kWideBase ? 1 : 0;
                limbs[i] = v - carry * kWideBase;
            }
        }
    }

public:
    // The limbs below the leading zero ones.
    std::size_t significant() const
    {
        std::size_t top = Width;
        while (top > 0 && limbs[top - 1] == 0)
            --top;
        return top;
    }

    friend bool operator==(const WideSum& a, const WideSum& b) { return a.limbs == b.limbs; }
    // From the top limb down, in a loop of known length: the search compares at every node.
    friend bool operator<(const WideSum& a, const WideSum& b)
    {
        for (std::size_t i = Width; i-- > 0;) {
            if (a.limbs[i] != b.limbs[i])
                return a.limbs[i] < b.limbs[i];
        }
        return false;
    }
    friend bool operator>(const WideSum& a, const WideSum& b) { return b < a; }
};

} // namespace velorin::detail
