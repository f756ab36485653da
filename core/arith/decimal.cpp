#include "arith/decimal.h"

#include <algorithm>

namespace velorin {

int detail::digitValue(char c)
{
    if (c < '0' || c > '9')
        throw DecimalError(std::string("not a digit: '") + c + "'");
    return c - '0';
}

namespace {

using detail::digitValue;

bool negative(const std::string& text) { return !text.empty() && text.front() == '-'; }

enum class Pick { First, Second };

// The comparison shared by Maxi and Mini on two texts without sign: length first, then the first
// differing digit.
Pick pickLarger(const std::string& a, const std::string& b)
{
    if (a == b || a.size() > b.size())
        return Pick::First;
    if (b.size() > a.size())
        return Pick::Second;
    const auto diff = std::mismatch(a.begin(), a.end(), b.begin());
    return digitValue(*diff.first) > digitValue(*diff.second) ? Pick::First : Pick::Second;
}

// Maxi and Mini of two negatives recurse on their magnitudes with the other function; this loop
// unrolls that recursion so that a long run of "-" cannot exhaust the stack.
std::string extreme(std::string a, std::string b, bool wantLarger)
{
    std::string signs;
    while (negative(a) && negative(b)) {
        signs += '-';
        a.erase(0, 1);
        b.erase(0, 1);
        wantLarger = !wantLarger;
    }
    std::string chosen;
    if (negative(a))
        chosen = wantLarger ? b : a;
    else if (negative(b))
        chosen = wantLarger ? a : b;
    else if (wantLarger)
        chosen = pickLarger(a, b) == Pick::First ? a : b;
    else
        chosen = (a == b || a.size() < b.size()) ? a
                 : (b.size() < a.size())         ? b
                 : (pickLarger(a, b) == Pick::First ? b : a);
    return signs + chosen;
}

} // namespace

std::string Maxi(const std::string& ent1, const std::string& ent2) { return extreme(ent1, ent2, true); }

std::string Mini(const std::string& ent1, const std::string& ent2) { return extreme(ent1, ent2, false); }

} // namespace velorin
