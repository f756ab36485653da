/*
 * Parses the typed order, looks up its table row and shows that row in the box and the pane; a
 * text that does not parse returns before any field or pane is written.
 */
#include "narcissistic/narcissisticcommand.h"

#include "arith/numbertext.h"
#include "arith/refusal.h"
#include "common/window.h"
#include "narcissistic/narcissistictable.h"

namespace velorin {

std::string narcissisticTitle(std::string_view powerText)
{
    return "Nombre(s) narcissique(s) parfait(s) d'ordre " + std::string(powerText);
}

void narcissiquesDOrdreK(Window& window)
{
    const std::string powerText = window.field(Field::Ordrek);
    const auto order = NumberText::parse(powerText);
    if (!order) {
        window.show({narcissisticTitle(powerText), refusalText({Refusal::Kind::PowerNotANumber, powerText, 0}, ""), Buttons::Ok, Field::Ordrek});
        return;
    }
    const NarcissisticRow* row = findNarcissisticRow(*order);
    if (row && !row->elem.empty())
        window.setField(Field::Elem, std::string(row->elem));
    // A null row is not a refusal: it becomes an empty text that takes the same path to box and
    // pane.
    const std::string text = row ? std::string(row->row) : std::string();
    window.show({narcissisticTitle(powerText), text});
    window.setPane(text);
}

} // namespace velorin
