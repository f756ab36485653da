#include "arith/decimal.h"

#include <algorithm>
#include <cstdio>

namespace velorin {

int detail::digitValue(char c)
{
    if (c < '0' || c > '9') {
        // The byte alone, quoted when it is a printable character of its own.
        char shown[16];
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F)
            std::snprintf(shown, sizeof shown, "« %c »", c);
        else
            std::snprintf(shown, sizeof shown, "0x%02X", byte);
        throw DecimalError(std::string("un chiffre était attendu, pas ") + shown);
    }
    return c - '0';
}

namespace {

using detail::digitValue;

bool negative(std::string_view text) { return !text.empty() && text.front() == '-'; }

// The comparison shared by Maxi and Mini on two texts without sign: length first, then the first
// differing digit.
Pick pickLarger(std::string_view a, std::string_view b)
{
    if (a == b || a.size() > b.size())
        return Pick::First;
    if (b.size() > a.size())
        return Pick::Second;
    const auto diff = std::mismatch(a.begin(), a.end(), b.begin());
    return digitValue(*diff.first) > digitValue(*diff.second) ? Pick::First : Pick::Second;
}

// Maxi and Mini of two negatives recurse on their magnitudes with the other function; this loop
// unrolls that recursion so that a long run of "-" cannot exhaust the stack. Whatever the signs,
// the result is one of the two texts: the signs stripped here belong to it.
Pick extreme(std::string_view a, std::string_view b, bool wantLarger)
{
    while (negative(a) && negative(b)) {
        a.remove_prefix(1);
        b.remove_prefix(1);
        wantLarger = !wantLarger;
    }
    if (negative(a))
        return wantLarger ? Pick::Second : Pick::First;
    if (negative(b))
        return wantLarger ? Pick::First : Pick::Second;
    if (wantLarger)
        return pickLarger(a, b);
    return a == b || pickLarger(a, b) == Pick::Second ? Pick::First : Pick::Second;
}

} // namespace

Pick maxiPick(std::string_view ent1, std::string_view ent2) { return extreme(ent1, ent2, true); }

Pick miniPick(std::string_view ent1, std::string_view ent2) { return extreme(ent1, ent2, false); }

std::string Maxi(const std::string& ent1, const std::string& ent2)
{
    return maxiPick(ent1, ent2) == Pick::First ? ent1 : ent2;
}

std::string Mini(const std::string& ent1, const std::string& ent2)
{
    return miniPick(ent1, ent2) == Pick::First ? ent1 : ent2;
}

} // namespace velorin
