#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "arith/limbs.h"
#include "arith/refusal.h"

namespace velorin {

// The power as T_k reads it from the power field: the nearest whole number of the text (a half
// to the even one). Powers of 0 and below are accepted; they map every number to "".
struct PowerReading {
    std::int32_t k = 0;
    Refusal refusal;
};
PowerReading readPower(std::string_view powerText);

// "", "0", "-" and "-0": the texts that T_k maps to "0" without reading the power.
bool isZeroLike(std::string_view text);

// Checks that a text can be an argument of T_k: zero-like, or at most 32767 digits 0 to 9. The
// first character that is no digit is refused before any length; a length counts characters.
Refusal checkArgument(std::string_view text);

// T_k for one power. T_k depends only on how many times each digit occurs, so it counts the
// digits and adds count × d^k, with the ten powers computed once for this k.
class DigitPowerMap {
public:
    explicit DigitPowerMap(std::int32_t k);

    std::int32_t power() const { return m_k; }

    // T_k of a text that checkArgument() accepts, in canonical form (no leading zeros; "" for
    // k <= 0 unless the text is zero-like). out is overwritten; it may not alias text.
    void apply(std::string_view text, std::string& out) const;
    std::string operator()(std::string_view text) const;

private:
    std::int32_t m_k;
    detail::DigitPowerTable m_powers; // for k >= 1
};

// sommepuis(ent) with the power field's text: exactly the text of the digit-by-digit sum of
// PuisCalcul powers, or the reason why ent or the power cannot be used. A zero-like ent gives "0"
// whatever the power field holds.
struct Image {
    std::string text;
    Refusal refusal;
};
Image sommepuis(std::string_view ent, std::string_view powerText);

} // namespace velorin
