#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "arith/digitpower.h"
#include "arith/refusal.h"

namespace velorin {

// sommepuis for a whole command (and for one call of it): T_k with the power field's text read only when an argument
// needs it, and the ten digit powers computed once then. A zero-like argument gives "0" whatever
// the power field holds, so an itinerary of "" or "0" runs with any power text.
class PowerFieldMap {
public:
    explicit PowerFieldMap(std::string powerText) : m_powerText(std::move(powerText)) {}

    // Writes T_k(value) into out (which may not alias value), or leaves out as it is and
    // returns why value or the power cannot be used.
    Refusal apply(const std::string& value, std::string& out);

private:
    std::string m_powerText;
    std::optional<DigitPowerMap> m_map;
};

// sommepuis(ent) with the power field's text: exactly the text of the digit-by-digit sum of the
// powers d^k, or the reason why ent or the power cannot be used. A zero-like ent gives "0"
// whatever the power field holds.
struct Image {
    std::string text;
    Refusal refusal;
};
Image sommepuis(std::string_view ent, std::string_view powerText);

} // namespace velorin
