/*
 * Applies T_k to one text, testing the argument before the power, so when both are bad the
 * argument's refusal is the one returned.
 */
#include "arith/powerfieldmap.h"

namespace velorin {

Refusal PowerFieldMap::apply(const std::string& value, std::string& out)
{
    if (isZeroLike(value)) {
        out = "0";
        return {};
    }
    if (Refusal refusal = checkArgument(value))
        return refusal;
    // Stays empty after a refused power, so the next valid argument reads the text again.
    if (!m_map) {
        const PowerReading power = readPower(m_powerText);
        if (power.refusal)
            return power.refusal;
        m_map.emplace(power.k);
    }
    m_map->apply(value, out);
    return {};
}

Image sommepuis(std::string_view ent, std::string_view powerText)
{
    Image image;
    PowerFieldMap map{std::string(powerText)};
    image.refusal = map.apply(std::string(ent), image.text);
    return image;
}

} // namespace velorin
