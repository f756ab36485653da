/*
 * Gives the command targets shared predicates and checks. The power is judged by readPower and
 * refusals are worded from what sommepuis returns, so expectations follow the arithmetic code
 * itself; a check that does not hold is reported through fail.
 */
#include "commandchecks.h"

#include "arith/digitpower.h"
#include "arith/powerfieldmap.h"
#include "arith/refusal.h"
#include "commandfuzz.h"
#include "fuzzinput.h"

namespace velorin::fuzz {

std::optional<std::int32_t> acceptedPower(std::string_view powerText)
{
    const PowerReading reading = readPower(powerText);
    if (reading.refusal)
        return std::nullopt;
    return reading.k;
}

bool powerAbove(std::string_view powerText, std::int32_t cap)
{
    const auto k = acceptedPower(powerText);
    // A refused power gives false, so inputs that lead to a refusal are not skipped.
    return k && *k > cap;
}

void expectFieldsKept(const FuzzWindow& before, const FuzzWindow& after, std::optional<Field> written)
{
    for (const Field f : {Field::Entier, Field::Ordrek, Field::Elem}) {
        if (f != written && before.field(f) != after.field(f))
            fail("the command changed a field it does not write", after.field(f));
    }
}

void expectNoResultFile()
{
    if (!lastResultFiles().empty())
        fail("the command wrote a result file", lastResultFiles().begin()->first);
}

bool valueLess(const std::string& a, const std::string& b)
{
    // Without leading zeros the longer text is the larger number: "99" comes before "100", though
    // not alphabetically.
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

std::string tkRefusalText(std::string_view value, std::string_view powerText, std::string_view subject)
{
    return refusalText(sommepuis(value, powerText).refusal, subject);
}

} // namespace velorin::fuzz
