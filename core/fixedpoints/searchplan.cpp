/*
 * Turns the text of a power field into an immediate answer or the plan of a search.
 * fixedPointRequest parses it to a double, settles the powers that need no search, and only then
 * asks readPower for the whole power. The other functions are stateless rules on that double, two
 * of which fill the plan.
 */
#include "fixedpoints/searchplan.h"

#include <array>
#include <cmath>

#include "arith/digitpower.h"
#include "arith/limits.h"
#include "arith/numbertext.h"
#include "arith/refusal.h"

namespace velorin {

std::int32_t ninePrefixLength(double k)
{
    // The general rule below would give 45 nines here, so this test has to come first.
    if (k == 57)
        return 41;
    // Negated so that a NaN also gets no prefix instead of reaching the conversion.
    if (!(k > 12))
        return 0;
    // The default rounding mode sends halves to the even neighbour. Powers beyond what T_k takes
    // are refused before a prefix is built; the clamp only keeps the conversion defined.
    const double nines = std::nearbyint(k - 12);
    return nines > 1e9 ? 1'000'000'000 : static_cast<std::int32_t>(nines);
}

int lastSize(double k)
{
    if (k == 3)
        return 3;
    for (int whole = 4; whole <= 10; ++whole) {
        if (k == whole)
            return whole + 1;
    }
    return 12;
}

bool isPowerWithoutFixedPoint(double k)
{
    constexpr std::array<int, 10> kPowers = {2, 12, 13, 15, 18, 22, 26, 28, 30, 36};
    for (const int power : kPowers) {
        if (k == power)
            return true;
    }
    return false;
}

FixedPointRequest fixedPointRequest(std::string_view powerText)
{
    FixedPointRequest request;
    const auto number = NumberText::parse(powerText);
    if (!number) {
        request.refusal = refusalText({Refusal::Kind::PowerNotANumber, std::string(powerText)}, "");
        return request;
    }
    const double k = number->toDouble();
    if (k == 1) {
        request.kind = FixedPointRequest::Kind::Trivial;
        return request;
    }
    if (isPowerWithoutFixedPoint(k)) {
        request.kind = FixedPointRequest::Kind::NoFixedPoint;
        return request;
    }
    const PowerReading power = readPower(powerText);
    if (power.refusal) {
        request.refusal = refusalText(power.refusal, "");
        return request;
    }
    // Prefix and last size follow the double, not power.k: 4.5 gets last size 12, whatever whole
    // power readPower returns.
    SearchPlan plan{power.k, ninePrefixLength(k), lastSize(k)};
    // k = 32767 gives 32755 + 12 = 32767 digits, which just passes; k = 32768 gives one more and
    // is refused.
    const std::int64_t longest = std::int64_t{plan.prefixLength} + plan.lastSize;
    if (longest > kMaxDigits) {
        request.refusal = "La puissance k = " + std::to_string(power.k) + " demanderait de compléter chaque candidat par "
                        + std::to_string(plan.prefixLength) + " chiffres 9 : le plus long nombre examiné aurait "
                        + std::to_string(longest) + " chiffres, et la transformation en accepte au plus "
                        + std::to_string(kMaxDigits) + ".";
        return request;
    }
    request.kind = FixedPointRequest::Kind::Search;
    request.plan = plan;
    return request;
}

} // namespace velorin
