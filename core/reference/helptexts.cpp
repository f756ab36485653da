/*
 * Builds two French help texts and hands them to the window, one for the pane and one for a box.
 * Both are put together by joined from literal paragraphs with kCrLf between them, and
 * principeText may add one line that depends on the result folder. The text builders touch no
 * window, so their output can be had without one.
 */
#include "reference/helptexts.h"

#include <initializer_list>
#include <string_view>

#include "common/texts.h"
#include "common/window.h"

namespace velorin {
namespace {

// Puts the separator before each part except the first, so none trails: "a", "b", "c" with "-"
// give "a-b-c", and an empty list gives "".
std::string joined(std::initializer_list<std::string_view> parts, std::string_view separator)
{
    std::string text;
    bool first = true;
    for (const std::string_view part : parts) {
        // A flag rather than a test for an empty text: an empty first part must still be followed
        // by a separator.
        if (!first)
            text += separator;
        text += part;
        first = false;
    }
    return text;
}

} // namespace

std::string informationText()
{
    // The commas alone mark the lines. Neighbouring literals without a comma are merged by the
    // compiler, so a comma lost or added here changes the number of lines without an error.
    return joined(
        {
            "Le programme velorin porte le nom de la page Velorin du site KALDOR, qui en est le mode d'emploi : il "
            "génère les nombres narcissiques parfaits, et les transformations qu'il itère sont appelées selvanes "
            "en raison de leur caractère inévitablement convergent.",
            "Choisissez une valeur k entière positive (puissance).",
            "Le bouton ITERATION de p permet de cacluler les 1000 itérés de votre entier initial pour la "
            "transformation choisie.",
            "Le bouton RECHERCHE de CYCLES (100.000 itérations) permet de trouver l'éventuel cycle vers lequel "
            "converge l'itération issue de votre p initial (avec 100.000 itérations et demande de continuation "
            "toutes les 1000).",
            "Le bouton RECHERCHE de CYCLES (1.000.000 itérations)permet de trouver l'éventuel cycle vers lequel "
            "converge l'itération issue de votre p initial (avec 1.000.000 itérations et demande de continuation "
            "toutes les 10.000).",
            "Le bouton RECHERCHE de POINTS FIXES permet de trouver les éventuels points fixes de l'itération "
            "correspondant à la puissance k choisie; ceux qui possédent exactement k chiffres sont appelés "
            "nombres narcissiques parfaits ou nombres d'Amstrong ou PPDI ou ....",
            "Les boutons jaunes font des calculs, les boutons mauves renvoient sur des pages Web.",
            "ATTENTION les calculs associés à ce bouton peuvent être longs ou même très longs dès que la "
            "puissance k est supérieure à 6 ou 7...",
            "Voyez la page théorique sur les transformations selvanes",
        },
        kCrLf);
}

std::string principeText(const ResultFolder& results)
{
    // Each paragraph's sentences are written one after the other, without a blank between them.
    std::string text = joined(
        {
            "Les transformations selvanes sur l'ensemble des entiers sont définies de la manière suivante. "
            "Pour un nombre initial p choisi, on lui associe la somme des puissances k de tous ses chiffres."
            "Par exemple pour p =27 et k=3, la transformation donne 2*2*2 + 7*7*7 = 351 comme premier itéré de 27."
            "On répète cette opération et si l'itération correspondante converge, on détermine le point fixe ou "
            "le cycle obtenu.",
            "On cherche en particulier parmi les points fixes de ces itérations ceux qui ont exactement k "
            "chiffres, appelés nombres narcissiques parfaits ou nombres d'Amstrong ou PPDI."
            "Par exemple, les nombres narcissiques parfaits pour k=3 sont: 153, 370, 371, 407.",
            "Les cycles obtenus avec Recherche de CYCLES (100.000 itérations) sont écrits dans le fichier "
            "selvane.txt."
            "Les cycles obtenus avec Recherche de CYCLES (1.000.000 itérations) sont écrits dans le fichier "
            "cycle.txt."
            "Les points fixes obtenus avec Recherche des POINTS FIXES (si k chiffres, nombres narcissiques "
            "parfaits) sont écrits dans le fichier pfixe.txt.",
        },
        kCrLf);
    // Both conditions are needed: the line is left out when the folder is not the user's, and also
    // when its path is empty, since the sentence would then name nothing. As joined leaves no line
    // end after the last paragraph, the separator has to be added first.
    if (results.user && !results.path.empty()) {
        text += kCrLf;
        text += "Ces fichiers sont dans le dossier " + results.path.string() + ".";
    }
    return text;
}

void information(Window& window)
{
    window.setPane(informationText());
}

void principe(Window& window, const ResultFolder& results)
{
    // The power field is read afresh at each call and serves only the title; the body depends on
    // the result folder alone.
    window.show({powerTitle(window.field(Field::Ordrek)), principeText(results)});
}

} // namespace velorin
