/*
 * Two window commands that read the fields, refuse a p too long for 16-bit counts, and show the
 * counts of its digits. The text builders work on the text alone and do not check its length, so
 * each command has to make that check before calling them.
 */
#include "digits/digitcommands.h"

#include "common/texts.h"
#include "common/window.h"
#include "digits/digitcount.h"

namespace velorin {

std::string digitCountText(std::string_view p)
{
    std::string text = "Nombre de chiffres du p choisi = " + std::to_string(characterCount(p));
    text += kCrLf;
    text += "Nombre de 9,8,7,6,5,4,3,2,1,0 dans p = " + Nbchif(p);
    return text;
}

std::string silhouetteText(std::string_view p)
{
    std::string text(kSilhouetteDefinition);
    text += kCrLf;
    text += "Sil(p) = " + Sil(p);
    return text;
}

void nombreDeChiffres(Window& window)
{
    const std::string title = powerTitle(window.field(Field::Ordrek));
    const std::string p = window.field(Field::Entier);
    if (const auto refusal = tooManyCharacters(p)) {
        window.show({title, *refusal, Buttons::Ok, Field::Entier});
        return;
    }
    window.show({title, digitCountText(p)});
    // This test counts with NbchifK as well, so it too relies on the early return above. The
    // second box follows the first and does not replace it.
    if (Test40et7x9(p))
        window.show({"", std::string(kFortyDigitsText)});
}

void silhouetteDeP(Window& window)
{
    const std::string p = window.field(Field::Entier);
    const std::string title = "Transformations selvanes sur les entiers, k= " + window.field(Field::Ordrek);
    if (const auto refusal = tooManyCharacters(p)) {
        window.show({title, *refusal, Buttons::Ok, Field::Entier});
        return;
    }
    window.show({title, silhouetteText(p)});
}

} // namespace velorin
