#include "digits/digitcommands.h"

#include "common/texts.h"
#include "common/window.h"
#include "digits/digitcount.h"

namespace velorin {

void nombreDeChiffres(Window& window)
{
    const std::string title = powerTitle(window.field(Field::Ordrek));
    // p is read anew for each use, as the field may be read as often as a command needs it.
    const std::string p = window.field(Field::Entier);
    if (const auto refusal = tooManyCharacters(p)) {
        window.show({title, *refusal});
        return;
    }
    std::string text = "Nombre de chiffres du p choisi = " + std::to_string(characterCount(p));
    text += kCrLf;
    text += "Nombre de 9,8,7,6,5,4,3,2,1,0 dans p = " + Nbchif(window.field(Field::Entier));
    window.show({title, text});
    if (Test40et7x9(window.field(Field::Entier)))
        window.show({"", "entrée avec 40 chiffres dont au moins 7 fois 9"});
}

void silhouetteDeP(Window& window)
{
    const std::string p = window.field(Field::Entier);
    const std::string title = "Transformations selvanes sur les entiers, k= " + window.field(Field::Ordrek);
    if (const auto refusal = tooManyCharacters(p)) {
        window.show({title, *refusal});
        return;
    }
    std::string text(kSilhouetteDefinition);
    text += kCrLf;
    text += "Sil(p) = " + Sil(p);
    window.show({title, text});
}

} // namespace velorin
