#include "arith/numbertext.h"

#include <charconv>
#include <limits>

#include "arith/limbs.h"

namespace velorin {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A whole part as digits without leading zeros, "" for zero.
std::string wholeText(const detail::Natural& n)
{
    std::string text;
    if (detail::significantLimbs(n) != 0)
        detail::appendDecimal(n, text);
    return text;
}

std::string stripLeadingZeros(std::string digits)
{
    const auto first = digits.find_first_not_of('0');
    return first == std::string::npos ? std::string() : digits.substr(first);
}

} // namespace

std::optional<NumberText> NumberText::parse(std::string_view text)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && isBlank(text[i]))
        ++i;
    NumberText number;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        number.negative = text[i] == '-';
        ++i;
    }
    const std::size_t wholeStart = i;
    while (i < n && isDigit(text[i]))
        ++i;
    std::string whole(text.substr(wholeStart, i - wholeStart));
    std::string fraction;
    // "3." and ".5" are numbers as a user and any floating-point reading take them; a separator
    // alone is not.
    if (i < n && (text[i] == '.' || text[i] == ',')) {
        ++i;
        const std::size_t fractionStart = i;
        while (i < n && isDigit(text[i]))
            ++i;
        fraction.assign(text.substr(fractionStart, i - fractionStart));
    }
    if (whole.empty() && fraction.empty())
        return std::nullopt;
    while (i < n && isBlank(text[i]))
        ++i;
    if (i != n)
        return std::nullopt;
    number.whole = stripLeadingZeros(std::move(whole));
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    number.fraction = std::move(fraction);
    if (number.isZero())
        number.negative = false;
    return number;
}

std::optional<std::int64_t> NumberText::roundedHalfEven(std::int64_t lowest, std::int64_t highest) const
{
    // Far beyond every limit that the program uses: no need to look at the digits.
    if (whole.size() > 18)
        return std::nullopt;
    std::int64_t magnitude = 0;
    for (const char c : whole)
        magnitude = magnitude * 10 + (c - '0');
    if (!fraction.empty()) {
        const int first = fraction[0] - '0';
        const bool exactlyHalf = first == 5 && fraction.size() == 1;
        if (first > 5 || (first == 5 && !exactlyHalf) || (exactlyHalf && magnitude % 2 == 1))
            ++magnitude;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < lowest || value > highest)
        return std::nullopt;
    return value;
}

NumberText NumberText::plus(std::int64_t offset) const
{
    if (offset == 0)
        return *this;
    const bool offsetNegative = offset < 0;
    const unsigned long long size = offsetNegative ? 0ULL - static_cast<unsigned long long>(offset)
                                                   : static_cast<unsigned long long>(offset);
    const detail::Natural step = detail::naturalOf(std::to_string(size));
    detail::Natural magnitude = detail::naturalOf(whole);
    NumberText other;
    other.fraction = fraction;
    if (negative == offsetNegative) {
        other.negative = negative;
        detail::addTo(magnitude, step);
        other.whole = wholeText(magnitude);
        return other;
    }
    if (detail::compare(magnitude, step) >= 0) {
        // The whole parts cancel, fully or in part; the fraction keeps this number's sign.
        other.negative = negative;
        detail::subtractFrom(magnitude, step);
    } else {
        // The offset is larger: the result takes its sign, with the magnitude
        // step - whole - 0.fraction = (step - whole - 1) + (1 - 0.fraction).
        other.negative = offsetNegative;
        detail::Natural rest = step;
        detail::subtractFrom(rest, magnitude);
        magnitude = std::move(rest);
        if (!fraction.empty()) {
            detail::subtractFrom(magnitude, detail::Natural{1});
            // 1 - 0.f: nine minus each digit, ten minus the last (which is never 0).
            for (std::size_t i = 0; i < fraction.size(); ++i)
                other.fraction[i] = static_cast<char>('0' + (i + 1 == fraction.size() ? 10 : 9) - (fraction[i] - '0'));
        }
    }
    other.whole = wholeText(magnitude);
    if (other.isZero())
        other.negative = false;
    return other;
}

double NumberText::toDouble() const
{
    // std::from_chars reads "." whatever the C library's locale: under a French locale, strtod
    // would stop at the "." and read "3.5" as 3.
    std::string text = whole.empty() ? "0" : whole;
    if (!fraction.empty())
        text += "." + fraction;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Beyond the largest double, or (a fraction of thousands of zeros) below the smallest.
        value = whole.empty() ? 0.0 : std::numeric_limits<double>::infinity();
    }
    return negative ? -value : value;
}

} // namespace velorin
