#pragma once

#include <string>
#include <string_view>

namespace velorin {

class Window;

// The definition that the silhouette box quotes, in the window's own words.
inline constexpr std::string_view kSilhouetteDefinition =
    "La silhouette d'un nombre entier est la suite ordonnée du nombre de ses chiffres 9,8,..jusqu'à 1, "
    "les zéros éventuels n'étant pas pris en compte.";

// "Nombre de chiffres de p ": the number of characters of p and the counts of each digit, under
// the power title; then, for 40 characters with at least seven 9s, a second box without a title
// of its own. A p of more than 32767 characters is refused in one box.
void nombreDeChiffres(Window& window);

// "Silhouette de p": the definition and Sil(p), under "Transformations selvanes sur les
// entiers, k= " and the power field's text. A p of more than 32767 characters is refused.
void silhouetteDeP(Window& window);

} // namespace velorin
