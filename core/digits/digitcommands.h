#pragma once

#include <string>
#include <string_view>

namespace velorin {

class Window;

// The definition that the silhouette box quotes, in the window's own words.
inline constexpr std::string_view kSilhouetteDefinition =
    "La silhouette d'un nombre entier est la suite ordonnée du nombre de ses chiffres 9,8,..jusqu'à 1, "
    "les zéros éventuels n'étant pas pris en compte.";

// The text of the digit-count box: "Nombre de chiffres du p choisi = ", the number of characters
// of p, CR LF, "Nombre de 9,8,7,6,5,4,3,2,1,0 dans p = " and Nbchif(p). p is a text that
// tooManyCharacters() accepts.
std::string digitCountText(std::string_view p);

// The second box's text, for a p that Test40et7x9() accepts.
inline constexpr std::string_view kFortyDigitsText = "entrée avec 40 chiffres dont au moins 7 fois 9";

// The text of the silhouette box: the definition, CR LF, "Sil(p) = " and Sil(p), for a p that
// tooManyCharacters() accepts.
std::string silhouetteText(std::string_view p);

// "Nombre de chiffres de p ": the number of characters of p and the counts of each digit, under
// the power title; then, for 40 characters with at least seven 9s, a second box without a title
// of its own. A p of more than 32767 characters is refused in one box.
void nombreDeChiffres(Window& window);

// "Silhouette de p": the definition and Sil(p), under "Transformations selvanes sur les
// entiers, k= " and the power field's text. A p of more than 32767 characters is refused.
void silhouetteDeP(Window& window);

} // namespace velorin
