#pragma once

#include <string>
#include <string_view>

namespace velorin {

class Window;

// "Nombre(s) narcissique(s) parfait(s) d'ordre " and the power field's text exactly as typed.
std::string narcissisticTitle(std::string_view powerText);

// "Liste des nombres narcissiques parfaits d'ordre k  ": the row of the typed order from the
// reference table. The start-point field receives the row's number first, then the box shows the
// row, then the pane holds it alone. A number that is no order from 1 to 39 shows an empty box
// and empties the pane; a power text that is no number is refused and changes nothing.
void narcissiquesDOrdreK(Window& window);

} // namespace velorin
