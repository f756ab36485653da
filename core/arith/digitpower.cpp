#include "arith/digitpower.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "arith/digithistogram.h"
#include "arith/limits.h"
#include "arith/numbertext.h"
#include "common/utf8.h"

namespace velorin {

PowerReading readPower(std::string_view powerText)
{
    PowerReading reading;
    const auto number = NumberText::parse(powerText);
    if (!number) {
        reading.refusal = {Refusal::Kind::PowerNotANumber, std::string(powerText)};
        return reading;
    }
    const auto k = number->roundedHalfEven(std::numeric_limits<std::int32_t>::min(),
                                           std::numeric_limits<std::int32_t>::max());
    if (!k) {
        reading.refusal = {Refusal::Kind::PowerOutOfRange, std::string(powerText)};
        return reading;
    }
    if (*k > kMaxPower) {
        reading.refusal = {Refusal::Kind::PowerTooLarge, std::string(powerText)};
        return reading;
    }
    reading.k = static_cast<std::int32_t>(*k);
    return reading;
}

bool isZeroLike(std::string_view text)
{
    return text.empty() || text == "0" || text == "-" || text == "-0";
}

Refusal checkArgument(std::string_view text)
{
    if (isZeroLike(text))
        return {};
    // A character that is no digit is named first, whatever the length: the user sees what to
    // remove, and a length counted in bytes would overstate accented or other UTF-8 characters.
    // Every step of an iteration checks its argument, which is digits only: look for the first
    // byte that is not a digit sixteen bytes per test, and count characters only for a refusal.
    constexpr std::size_t kBlock = 16;
    std::size_t i = 0;
    while (i + kBlock <= text.size()) {
        unsigned outside = 0;
        for (std::size_t j = 0; j < kBlock; ++j)
            outside |= static_cast<unsigned char>(text[i + j] - '0') > 9;
        if (outside != 0)
            break;
        i += kBlock;
    }
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    if (i < text.size()) {
        // The whole character, for a UTF-8 sequence too, so that the message can quote it.
        const std::size_t end = characterEnd(text, i);
        Refusal refusal{Refusal::Kind::NotADigit, std::string(text.substr(i, end - i))};
        refusal.position = characterCount(text.substr(0, i + 1));
        return refusal;
    }
    // Only digits: as many characters as bytes.
    if (static_cast<std::int64_t>(text.size()) > kMaxDigits) {
        Refusal refusal{Refusal::Kind::TooManyDigits, std::string()};
        refusal.position = static_cast<std::int64_t>(text.size());
        return refusal;
    }
    return {};
}

DigitPowerMap::DigitPowerMap(std::int32_t k, detail::Isa isa) : m_k(k), m_isa(isa)
{
    if (k >= 1) {
        // A sum of fewer than 10^9 powers needs one limb more than 9^k.
        m_powers = detail::DigitPowerTable(k, 1);
        m_imageWidth = m_powers.width();
    }
}

detail::DigitCounts DigitPowerMap::countsOf(std::string_view text) const
{
    if (isZeroLike(text))
        return {1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    return detail::countDigits(text, m_isa);
}

namespace {

// For k <= 0 every power is the empty text, and so is their sum, unless there is nothing to add:
// T_k maps "" and "0" to "0".
bool emptySum(const detail::DigitCounts& counts)
{
    return detail::nonzeroDigits(counts) != 0 || counts[0] > 1;
}

} // namespace

bool DigitPowerMap::image(const detail::DigitCounts& counts, detail::Limbs out) const
{
    if (m_k <= 0) {
        std::fill(out.begin(), out.end(), 0);
        return !emptySum(counts);
    }
    m_powers.sum(out, counts, m_isa);
    return true;
}

bool DigitPowerMap::image(const detail::DigitCounts& counts, detail::Limbs out, detail::DigitCounts& imageCounts) const
{
    if (m_k <= 0) {
        std::fill(out.begin(), out.end(), 0);
        const bool isNumber = !emptySum(counts);
        imageCounts = isNumber ? detail::DigitCounts{1, 0, 0, 0, 0, 0, 0, 0, 0, 0} : detail::DigitCounts{};
        return isNumber;
    }
    m_powers.sumCountingDigits(out, counts, imageCounts, m_isa);
    return true;
}

void DigitPowerMap::apply(std::string_view text, std::string& out) const
{
    out.clear();
    // At most 32767 digits: every lane stays far below its bound. The scratch limbs live as long
    // as the thread, so that an iteration of a million steps does not allocate at every step.
    thread_local detail::Natural sum;
    sum.resize(m_imageWidth);
    if (image(countsOf(text), sum))
        detail::appendDecimal(sum, out);
}

std::string DigitPowerMap::operator()(std::string_view text) const
{
    std::string out;
    apply(text, out);
    return out;
}

} // namespace velorin
