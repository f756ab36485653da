#include "arith/numbertext.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace velorin {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Magnitudes as digit texts without leading zeros: compare, add, subtract.
int compareMagnitude(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

std::string addMagnitude(const std::string& a, const std::string& b)
{
    std::string out;
    int carry = 0;
    for (std::size_t i = 0; i < std::max(a.size(), b.size()) || carry; ++i) {
        const int da = i < a.size() ? a[a.size() - 1 - i] - '0' : 0;
        const int db = i < b.size() ? b[b.size() - 1 - i] - '0' : 0;
        const int v = da + db + carry;
        out += static_cast<char>('0' + v % 10);
        carry = v / 10;
    }
    std::reverse(out.begin(), out.end());
    return out;
}

// a - b for a >= b, both as digit texts.
std::string subtractMagnitude(const std::string& a, const std::string& b)
{
    std::string out;
    int borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        int v = (a[a.size() - 1 - i] - '0') - borrow - (i < b.size() ? b[b.size() - 1 - i] - '0' : 0);
        borrow = v < 0;
        if (v < 0)
            v += 10;
        out += static_cast<char>('0' + v);
    }
    while (!out.empty() && out.back() == '0')
        out.pop_back();
    std::reverse(out.begin(), out.end());
    return out;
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
    const std::string step = std::to_string(size);
    NumberText other;
    other.fraction = fraction;
    if (negative == offsetNegative) {
        other.negative = negative;
        other.whole = addMagnitude(whole, step);
        return other;
    }
    const int cmp = compareMagnitude(whole, step);
    if (cmp >= 0) {
        // The whole parts cancel, fully or in part; the fraction keeps this number's sign.
        other.negative = negative;
        other.whole = subtractMagnitude(whole, step);
    } else {
        // The offset is larger: the result takes its sign, with the magnitude
        // step - whole - 0.fraction = (step - whole - 1) + (1 - 0.fraction).
        other.negative = offsetNegative;
        other.whole = subtractMagnitude(step, whole);
        if (!fraction.empty()) {
            other.whole = subtractMagnitude(other.whole, "1");
            // 1 - 0.f: nine minus each digit, ten minus the last (which is never 0).
            for (std::size_t i = 0; i < fraction.size(); ++i)
                other.fraction[i] = static_cast<char>('0' + (i + 1 == fraction.size() ? 10 : 9) - (fraction[i] - '0'));
        }
    }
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
