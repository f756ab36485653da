#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "arith/digitpowertable.h"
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
// digits and adds count × d^k, with the ten powers computed once for this k. The counting and
// the sums use the vectors of isa, the widest the processor has unless a caller asks otherwise.
class DigitPowerMap {
public:
    explicit DigitPowerMap(std::int32_t k, detail::Isa isa = detail::bestIsa());

    std::int32_t power() const { return m_k; }

    // T_k of a text that checkArgument() accepts, in canonical form (no leading zeros; "" for
    // k <= 0 unless the text is zero-like). out is overwritten; it may not alias text.
    void apply(std::string_view text, std::string& out) const;
    std::string operator()(std::string_view text) const;

    // T_k on numbers held as limbs, for iterations that print no value they do not show: the
    // counts of a number's digits, then T_k of those counts.
    //
    // The digit counts of a text that checkArgument() accepts; a zero-like text counts as "0".
    detail::DigitCounts countsOf(std::string_view text) const;
    // The limbs that T_k of any number of fewer than 10^9 digits fits in: one more than 9^k has.
    std::size_t imageWidth() const { return m_imageWidth; }
    // out (imageWidth() limbs) = T_k of the number whose digits counts gives. Returns false when
    // the image is the empty text instead: for k <= 0 and any text but "" and "0" (out is then
    // zero). The empty text counts no digit.
    bool image(const detail::DigitCounts& counts, detail::Limbs out) const;
    // The same, and the counts of the image's digits (no digit for the empty text): all that
    // the next step of an iteration needs. imageCounts may be counts itself.
    bool image(const detail::DigitCounts& counts, detail::Limbs out, detail::DigitCounts& imageCounts) const;

private:
    std::int32_t m_k;
    detail::Isa m_isa;
    detail::DigitPowerTable m_powers; // for k >= 1
    std::size_t m_imageWidth = 1;
};

} // namespace velorin
