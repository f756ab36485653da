#include "arith/digitpower.h"

#include <limits>
#include <vector>

#include "arith/decimal.h"
#include "arith/digitcount.h"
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
    std::int64_t character = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isCharacterStart(text[i]))
            ++character;
        if (text[i] < '0' || text[i] > '9') {
            // The whole character, for a UTF-8 sequence too, so that the message can quote it.
            const std::size_t end = characterEnd(text, i);
            Refusal refusal{Refusal::Kind::NotADigit, std::string(text.substr(i, end - i))};
            refusal.position = character;
            return refusal;
        }
    }
    // Only digits from here: as many characters as bytes.
    if (character > kMaxDigits) {
        Refusal refusal{Refusal::Kind::TooManyDigits, std::string()};
        refusal.position = character;
        return refusal;
    }
    return {};
}

DigitPowerMap::DigitPowerMap(std::int32_t k) : m_k(k)
{
    if (k <= 0)
        return;
    for (std::uint32_t d = 0; d < 10; ++d)
        m_powers[d] = detail::smallPower(d, k);
    m_limbs = m_powers[9].size();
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
    const std::array<std::uint32_t, 10> counts = detail::countDigits(text);
    // Each limb gathers at most 32767 × (10^9 - 1) per digit: far below 2^64 for all ten. The
    // scratch limbs live as long as the thread, so that an iteration of a million steps does not
    // allocate twice per step.
    thread_local std::vector<std::uint64_t> wide;
    thread_local detail::Natural sum;
    wide.assign(m_limbs + 1, 0);
    for (std::uint32_t d = 1; d < 10; ++d) {
        if (counts[d] == 0)
            continue;
        const auto& power = m_powers[d];
        for (std::size_t i = 0; i < power.size(); ++i)
            wide[i] += std::uint64_t{power[i]} * counts[d];
    }
    sum.resize(wide.size());
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < wide.size(); ++i) {
        const std::uint64_t v = wide[i] + carry;
        sum[i] = static_cast<std::uint32_t>(v % detail::kLimbBase);
        carry = v / detail::kLimbBase;
    }
    while (carry) {
        sum.push_back(static_cast<std::uint32_t>(carry % detail::kLimbBase));
        carry /= detail::kLimbBase;
    }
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

std::string sommepuisLiteral(const std::string& ent, std::int32_t k)
{
    if (isZeroLike(ent))
        return "0";
    std::string s = "0";
    for (const char c : ent)
        s = Plusplus(s, PuisCalcul(std::string(1, c), k));
    return s;
}

} // namespace velorin
