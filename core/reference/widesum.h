#pragma once

#include <array>
#include <cstdint>

namespace velorin::detail {

// A non-negative integer below 10^39, exact: three limbs of 13 decimal digits. The digit-power
// sums of the narcissistic search go up to 39 × 9^39 ≈ 6.4 × 10^38, beyond 2^128, and the search
// reads their leading decimal digits at every step, which decimal limbs give without division
// of a wide number.
class WideSum {
public:
    static constexpr int kDigits = 39;
    static constexpr std::uint64_t kLimbBase = 10'000'000'000'000ULL; // 10^13
    static constexpr int kLimbDigits = 13;

    constexpr WideSum() = default;
    explicit WideSum(std::uint64_t small);

    // base^exponent; the result must stay below 10^39 (base <= 10, exponent <= 39 for base 9).
    static WideSum power(std::uint32_t base, int exponent);
    // 10^n - 1 for n from 1 to 39.
    static WideSum allNines(int n);

    // The sum and the product by a small factor; results must stay below 10^39, which holds for
    // every sum of at most 39 powers d^k with d <= 9 and k <= 39.
    WideSum plus(const WideSum& other) const;
    WideSum times(std::uint32_t factor) const;

    friend bool operator<(const WideSum& a, const WideSum& b) { return a.compare(b) < 0; }
    friend bool operator>(const WideSum& a, const WideSum& b) { return a.compare(b) > 0; }
    friend bool operator==(const WideSum& a, const WideSum& b) { return a.compare(b) == 0; }

    // The 39 decimal digits as values 0 to 9, most significant first, leading zeros included.
    std::array<std::uint8_t, kDigits> digits() const;

private:
    int compare(const WideSum& other) const;
    void carry();

    std::array<std::uint64_t, 3> m_limbs{}; // least significant first, each below 10^13
};

} // namespace velorin::detail
