/*
 * Does arithmetic on numbers kept as decimal text, one character at a time. sommepuisLiteral
 * raises each digit with PuisCalcul and adds the powers with Plusplus; PuisCalcul multiplies
 * repeatedly through MulCalcul, which splits each column value into a digit and a carry with
 * ResuPartiel. Nothing is kept between calls.
 */
#include "models/literaldecimal.h"

#include <algorithm>
#include <limits>

#include "arith/decimal.h"
#include "arith/digitpower.h"

namespace velorin {
namespace {

using detail::digitValue;

bool negative(const std::string& text) { return !text.empty() && text.front() == '-'; }

std::int64_t columnCarry(const std::string& carry)
{
    std::int64_t value = 0;
    for (const char c : carry)
        value = value * 10 + digitValue(c);
    return value;
}

} // namespace

std::string Plusplus(const std::string& ent, const std::string& ent2)
{
    if (ent == "0" || ent.empty() || ent == "-0")
        return ent2;
    const std::size_t n = std::max(ent.size(), ent2.size());
    std::string digits(n, '0');
    int carry = 0;
    for (std::size_t col = 0; col < n; ++col) {
        const int a = col < ent.size() ? digitValue(ent[ent.size() - 1 - col]) : 0;
        const int b = col < ent2.size() ? digitValue(ent2[ent2.size() - 1 - col]) : 0;
        // "95" + "7": 12 writes 2 and carries 1, then 9 + 0 + 1 = 10 writes 0 and carries 1,
        // giving "102". The carry is at most 1, since 9 + 9 + 1 = 19.
        const int value = a + b + carry;
        digits[n - 1 - col] = static_cast<char>('0' + value % 10);
        carry = value / 10;
    }
    return carry ? "1" + digits : digits;
}

std::string ResuPartiel(const std::string& ires, std::string& iret)
{
    if (ires.empty()) {
        iret.clear();
        return std::string();
    }
    // iret is written before the last character is read, so it must not be the same string as
    // ires.
    iret = ires.size() >= 2 ? ires.substr(0, ires.size() - 1) : std::string();
    return ires.substr(ires.size() - 1);
}

std::string MulCalcul(const std::string& ent, std::int32_t lk)
{
    // Works on a copy, so the caller's text is the one it passed, whatever happens.
    std::string magnitude = ent;
    // In 64 bits even the smallest 32-bit lk can be negated.
    std::int64_t m = lk;
    bool productNegative = false;
    if (negative(magnitude) && lk > 0) {
        magnitude.erase(0, 1);
        productNegative = true;
    } else if (negative(magnitude) && lk < 0) {
        magnitude.erase(0, 1);
        m = -m;
    } else if (lk < 0) {
        m = -m;
        productNegative = true;
    }
    constexpr std::int64_t kLimit = std::numeric_limits<std::int32_t>::max();
    std::string carry;
    std::string digits(magnitude.size(), '0');
    for (std::size_t i = magnitude.size(); i-- > 0;) {
        // "99" × 12: 108 writes 8 and carries "10", then 108 + 10 = 118 writes 8 and carries "11",
        // giving "1188".
        const std::int64_t value = digitValue(magnitude[i]) * m + (carry.empty() ? 0 : columnCarry(carry));
        if (value > kLimit)
            throw DecimalError("column value beyond 32 bits");
        digits[i] = ResuPartiel(std::to_string(value), carry)[0];
    }
    std::string product = carry + digits;
    if (productNegative && !product.empty() && product != "0")
        product.insert(0, 1, '-');
    return product;
}

std::string PuisCalcul(const std::string& ent, std::int32_t lk)
{
    if (lk == 1)
        return ent;
    if (lk <= 0)
        return std::string();
    // The base as a machine integer, as the multiplier of every step.
    const bool neg = negative(ent);
    const std::string magnitude = neg ? ent.substr(1) : ent;
    if (magnitude.empty())
        throw DecimalError("empty base");
    std::int64_t value = 0;
    for (const char c : magnitude) {
        value = value * 10 + digitValue(c);
        // Tested at each digit, before a long base can overflow 64 bits; a negative base may go
        // one further, as -2147483648 still fits.
        if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + (neg ? 1 : 0))
            throw DecimalError("power base beyond 32 bits");
    }
    const auto v = static_cast<std::int32_t>(neg ? -value : value);
    std::string a = ent;
    for (std::int32_t i = 1; i < lk; ++i)
        a = MulCalcul(a, v);
    return a;
}

std::string sommepuisLiteral(const std::string& ent, std::int32_t k)
{
    if (isZeroLike(ent))
        return "0";
    std::string s = "0";
    // Starting from "0", Plusplus returns the first power as it is. "153" with k = 3 gives "1",
    // then "126", then "153".
    for (const char c : ent)
        s = Plusplus(s, PuisCalcul(std::string(1, c), k));
    return s;
}

} // namespace velorin
