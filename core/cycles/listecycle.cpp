#include "cycles/listecycle.h"

#include <utility>

#include "arith/decimal.h"
#include "common/texts.h"

namespace velorin {

std::string ListeCycle(const std::string& ent, std::int32_t ord, const DigitPowerMap& map)
{
    std::string maximum = ent;
    std::string minimum = ent;
    std::string text = "(" + ent;
    std::string member = ent;
    std::string next;
    for (std::int32_t i = 1; i < ord; ++i) {
        map.apply(member, next);
        std::swap(member, next);
        maximum = Maxi(maximum, member);
        minimum = Mini(minimum, member);
        text += ", ";
        text += member;
    }
    text += ")";
    text += kCrLf;
    text += "Points extrêmes du cycle: " + minimum + ", " + maximum + " nombre de chiffres maximum: "
          + std::to_string(maximum.size());
    return text;
}

std::string cycleRecord(std::string_view powerText, std::string_view pText, std::int32_t order,
                        std::string_view cycleText)
{
    std::string record = " Puissance k= ";
    record += powerText;
    record += ". Pour ";
    record += pText;
    record += ": Convergence vers le CYCLE d'ORDRE " + std::to_string(order) + ":";
    record += kCrLf;
    record += cycleText;
    return record;
}

} // namespace velorin
