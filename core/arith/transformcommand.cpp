/*
 * Replaces the Entier field by its image under T_k, once per call. A refusal returns before
 * setField, which is what keeps the typed text.
 */
#include "arith/transformcommand.h"

#include "arith/digitpower.h"
#include "arith/powerfieldmap.h"
#include "common/window.h"

namespace velorin {

std::string transformTitle(std::string_view powerText)
{
    return "Transformations selvanes, k = " + std::string(powerText);
}

void transformeDeP(Window& window)
{
    const std::string p = window.field(Field::Entier);
    const std::string powerText = window.field(Field::Ordrek);
    const Image t = sommepuis(p, powerText);
    if (t.refusal) {
        window.show({transformTitle(powerText), refusalText(t.refusal, "Le nombre p"), Buttons::Ok, refusedFieldOf(t.refusal, Field::Entier)});
        return;
    }
    // Compares texts, not values: an empty field gives "0" and is not announced, whereas "0" is.
    if (p == t.text)
        window.show({transformTitle(powerText), "point fixe = " + t.text});
    window.setField(Field::Entier, t.text);
}

} // namespace velorin
