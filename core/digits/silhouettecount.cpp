/*
 * Answers how many silhouettes k digits give, from a table, and sets that count beside the number
 * of k-digit numbers written out as text. The command parses the power field, rounds it to a
 * 16-bit k, and only then builds the bound, whose length grows with k.
 */
#include "digits/silhouettecount.h"

#include <array>

#include "arith/numbertext.h"
#include "arith/refusal.h"
#include "common/window.h"

namespace velorin {
namespace {

// Indexed by the number of digits, 0 to 23.
constexpr std::array<std::int32_t, 24> kCounts = {
    0,      9,      45,     165,    495,     1287,    3003,    6435,
    12870,  24310,  43758,  75582,  125970,  203490,  319770,  490314,
    735471, 1081575, 1562275, 2220075, 3108105, 4292145, 5852925, 7888725,
};

std::string countTitle(const std::string& powerText)
{
    return "Nombre de silhouettes à " + powerText + " chiffres";
}

} // namespace

std::int32_t Cpteboucle(std::int16_t m)
{
    // The upper test keeps the index inside the table; m = 0 and negative m give 0 without reading
    // it.
    if (m < 1 || m >= static_cast<std::int16_t>(kCounts.size()))
        return 0;
    return kCounts[static_cast<std::size_t>(m)];
}

std::string boundText(std::int32_t zeros)
{
    return "9" + std::string(zeros > 0 ? static_cast<std::size_t>(zeros) : 0, '0');
}

void nombreDeSilhouettes(Window& window)
{
    const std::string powerText = window.field(Field::Ordrek);
    const auto number = NumberText::parse(powerText);
    if (!number) {
        window.show({countTitle(powerText), refusalText({Refusal::Kind::PowerNotANumber, powerText}, ""), Buttons::Ok, Field::Ordrek});
        return;
    }
    const auto k = number->roundedHalfEven(INT16_MIN, INT16_MAX);
    if (!k) {
        window.show({countTitle(powerText), "La puissance k est hors des limites : pour compter les silhouettes, "
                                            "elle doit être comprise entre -32768 et 32767.",
                     Buttons::Ok, Field::Ordrek});
        return;
    }
    // k lies within 16 bits, so k - 1 does too, give or take one: the bound has at most 32766
    // zeros.
    const auto zeros = number->plus(-1).roundedHalfEven(INT16_MIN - 1, INT16_MAX);
    // For a field of 2.5, k rounds to 2 and 1.5 rounds to 2 zeros, so the box compares 45 with
    // 900. For k = 0 the zeros are -1 and the bound is plain "9".
    const std::string bound = boundText(static_cast<std::int32_t>(zeros.value_or(0)));
    std::string text;
    // 24 is the size of kCounts: from there on Cpteboucle would return 0, so a sentence takes the
    // place of the count.
    if (*k < 24)
        text = std::to_string(Cpteboucle(static_cast<std::int16_t>(*k))) + ", très inférieur à " + bound;
    else
        text = "Non fourni ici, mais tout à fait calculable!" + std::string(" et très inférieur à ") + bound;
    window.show({countTitle(powerText), text});
}

} // namespace velorin
