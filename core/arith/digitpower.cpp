#include "arith/digitpower.h"

#include <limits>
#include <vector>

#include "arith/digithistogram.h"
#include "arith/limits.h"
#include "arith/numbertext.h"
#include "arith/powerfieldmap.h"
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

DigitPowerMap::DigitPowerMap(std::int32_t k) : m_k(k)
{
    if (k >= 1)
        m_powers = detail::DigitPowerTable(k);
}

void DigitPowerMap::apply(std::string_view text, std::string& out) const
{
    out.clear();
    if (isZeroLike(text)) {
        out.assign(1, '0');
        return;
    }
    if (m_k <= 0)
        return;
    const detail::DigitCounts counts = detail::countDigits(text);
    // At most 32767 digits: the sum needs one limb more than 9^k, and every lane stays far below
    // its bound. The scratch limbs live as long as the thread, so that an iteration of a million
    // steps does not allocate twice per step.
    thread_local std::vector<detail::Lane> lanes;
    thread_local detail::Natural sum;
    lanes.assign(m_powers.width() + 1, 0);
    m_powers.accumulate(lanes, counts);
    sum.resize(lanes.size());
    detail::normalise(sum, lanes);
    detail::appendDecimal(sum, out);
}

std::string DigitPowerMap::operator()(std::string_view text) const
{
    std::string out;
    apply(text, out);
    return out;
}

Image sommepuis(std::string_view ent, std::string_view powerText)
{
    Image image;
    PowerFieldMap map{std::string(powerText)};
    image.refusal = map.apply(std::string(ent), image.text);
    return image;
}

} // namespace velorin
