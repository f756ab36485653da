#include "iteration/itinerary.h"

#include <utility>

#include "arith/decimal.h"
#include "common/texts.h"
#include "arith/powerfieldmap.h"

namespace velorin {
namespace {

constexpr std::string_view kFixedPoint = " est un point fixe (ce qui rend inutile la poursuite de l'itération)";

} // namespace

std::string itineraryHeading(std::int32_t count)
{
    return "ITINERAIRE (ordre " + std::to_string(count) + ") du point  ";
}

ItineraryResult itineraryText(const std::string& x0, std::string_view powerText, std::int32_t count)
{
    ItineraryResult result;
    PowerFieldMap tk{std::string(powerText)};
    std::string text = itineraryHeading(count) + x0 + ": ";
    text += kCrLf;
    text += kCrLf;

    std::string c;
    if ((result.refusal = tk.apply(x0, c))) {
        result.startRefused = true;
        return result;
    }
    std::string maximum = Maxi(x0, c);
    std::int32_t listed = 1;
    if (x0 == c) {
        result.text = text + x0 + std::string(kFixedPoint);
        return result;
    }
    text += "(" + c;
    std::string n;
    for (;;) {
        if (c == x0) {
            text += ")";
            break;
        }
        if ((result.refusal = tk.apply(c, n)))
            return result;
        maximum = Maxi(maximum, n);
        if (n == c) {
            text += ")";
            text += kCrLf;
            text += c;
            text += kFixedPoint;
            break;
        }
        text += ", ";
        text += n;
        std::swap(c, n);
        if (++listed == count) {
            text += "...)";
            break;
        }
    }
    result.text = "VALEUR MAXIMALE ATTEINTE = " + maximum;
    result.text += kCrLf;
    result.text += kCrLf;
    result.text += text;
    return result;
}

void itineraire(Window& window, std::int32_t count)
{
    const std::string powerText = window.field(Field::Ordrek);
    const std::string title = powerTitle(powerText);
    const ItineraryResult result = itineraryText(window.field(Field::Elem), powerText, count);
    if (result.refusal) {
        window.show({title, refusalText(result.refusal, result.startRefused ? "Le point de départ" : "Un itéré"), Buttons::Ok,
                     result.startRefused ? std::optional(refusedFieldOf(result.refusal, Field::Elem)) : std::nullopt});
        return;
    }
    window.show({title, result.text});
}

} // namespace velorin
