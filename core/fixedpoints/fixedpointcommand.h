#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "common/appfolders.h"

namespace velorin {

class Window;

// The confirmation shown before every search, with the window's own spelling.
inline constexpr std::string_view kSearchWarning =
    "Ne dépassez pas k=11. Jusqu'à k=6 le temps de calcul est raisonnable; à partir de 7 il faut au moins 1 heure "
    "et jusqu'à une douzaine pour k=12. Jusqu'à k=12 toutes les possibilités sont considéres, au-delà on ne "
    "considère que les nombres des boucles de 1 à 12 chiffres, complétés par (k-12) 9";

// What the list holds after its first line for k = 1, where every number from 1 to 9 is fixed.
inline constexpr std::string_view kTrivialFixedPoints = "1,2,3,4,5,6,7,8,9";
// The message for the powers that the search answers without looking.
inline constexpr std::string_view kNoFixedPointText = "Pas de point fixe";

// The two lines that "pfixe.txt" receives for one fixed point, without the final CR LF (which
// appending adds): "Ordre ", the power field's text, ", points fixes:", CR LF, a and ", ".
std::string fixedPointRecord(std::string_view powerText, std::string_view a);

// "Recherche des POINTS FIXES": asks first; on No the pane says "Choisissez un nouveau k!!".
// On Yes, listePfixe (window-level state, kept between searches) starts afresh; k = 1 and the
// powers without fixed point are answered without searching; otherwise the search runs on up
// to `threads` threads, the caller's thread waiting for them (the window takes no input
// meanwhile), and then every fixed point found goes, in the order of the candidates, to
// listePfixe and, one record after the other, to "pfixe.txt" in results; then the timing box,
// the list box and the pane. A power that cannot be searched is refused after Yes with
// listePfixe, the pane and the file left as they were. When "pfixe.txt" cannot be written the
// command goes on, says so once at the end and still shows the whole list.
void rechercheDesPointsFixes(Window& window, const ResultFolder& results, std::string& listePfixe, unsigned threads);

} // namespace velorin
