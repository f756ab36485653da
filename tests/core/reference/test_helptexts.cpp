/*
 * Pins the French help texts word for word and checks where each one goes. information puts its
 * text in the pane and opens no message, while principe opens one message and leaves the pane
 * alone. Both run against a FakeWindow, whose shown list and paneHistory tell the two routes
 * apart. A change to a text has to be made here as well, since the comparisons are exact down to
 * spelling and spaces.
 */
#include <gtest/gtest.h>

#include "fakewindow.h"
#include "reference/helptexts.h"

using namespace velorin;

namespace {

TEST(Information, NineLinesThatReplaceThePane)
{
    const std::string text = informationText();
    std::vector<std::string> lines;
    std::size_t start = 0;
    // end stands on the CR, so the next line starts two characters further on.
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    // The last line has no CR LF after it: eight separators make nine lines, and a closing CR LF
    // would add an empty tenth.
    lines.push_back(text.substr(start));
    ASSERT_EQ(lines.size(), 9u);
    // Covers the first line, which is checked below by words alone: a lone line feed in it would
    // come before the first CR LF. In the other lines the exact comparison would catch one.
    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1); // no lone line feed
    for (const char* word : {"velorin", "narcissiques parfaits", "selvanes", "inévitablement convergent"})
        EXPECT_NE(lines[0].find(word), std::string::npos) << word;
    const std::vector<std::string> fixed = {
        "Choisissez une valeur k entière positive (puissance).",
        "Le bouton ITERATION de p permet de cacluler les 1000 itérés de votre entier initial pour la transformation choisie.",
        "Le bouton RECHERCHE de CYCLES (100.000 itérations) permet de trouver l'éventuel cycle vers lequel converge l'itération issue de votre p initial (avec 100.000 itérations et demande de continuation toutes les 1000).",
        "Le bouton RECHERCHE de CYCLES (1.000.000 itérations)permet de trouver l'éventuel cycle vers lequel converge l'itération issue de votre p initial (avec 1.000.000 itérations et demande de continuation toutes les 10.000).",
        "Le bouton RECHERCHE de POINTS FIXES permet de trouver les éventuels points fixes de l'itération correspondant à la puissance k choisie; ceux qui possédent exactement k chiffres sont appelés nombres narcissiques parfaits ou nombres d'Amstrong ou PPDI ou ....",
        "Les boutons jaunes font des calculs, les boutons mauves renvoient sur des pages Web.",
        "ATTENTION les calculs associés à ce bouton peuvent être longs ou même très longs dès que la puissance k est supérieure à 6 ou 7...",
        "Voyez la page théorique sur les transformations selvanes",
    };
    // Leaves out the first line, already checked above; the ASSERT on the size makes begin() + 1
    // valid.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()), fixed);

    FakeWindow window;
    information(window);
    information(window);
    // Two equal entries show that the second call replaces the text; appending would have made the
    // second entry longer.
    EXPECT_EQ(window.paneHistory, (std::vector<std::string>{text, text}));
    EXPECT_TRUE(window.shown.empty());
}

TEST(Principe, ThreeParagraphsUnderThePowerTitle)
{
    // Adjacent literals join with nothing between them, so the two written CR LF alone make the
    // three paragraphs, and sentences from separate literals meet without a space.
    const std::string expected =
        "Les transformations selvanes sur l'ensemble des entiers sont définies de la manière suivante. Pour un nombre initial p choisi, on lui associe la somme des puissances k de tous ses chiffres."
        "Par exemple pour p =27 et k=3, la transformation donne 2*2*2 + 7*7*7 = 351 comme premier itéré de 27."
        "On répète cette opération et si l'itération correspondante converge, on détermine le point fixe ou le cycle obtenu.\r\n"
        "On cherche en particulier parmi les points fixes de ces itérations ceux qui ont exactement k chiffres, appelés nombres narcissiques parfaits ou nombres d'Amstrong ou PPDI."
        "Par exemple, les nombres narcissiques parfaits pour k=3 sont: 153, 370, 371, 407.\r\n"
        "Les cycles obtenus avec Recherche de CYCLES (100.000 itérations) sont écrits dans le fichier selvane.txt."
        "Les cycles obtenus avec Recherche de CYCLES (1.000.000 itérations) sont écrits dans le fichier cycle.txt."
        "Les points fixes obtenus avec Recherche des POINTS FIXES (si k chiffres, nombres narcissiques parfaits) sont écrits dans le fichier pfixe.txt.";
    EXPECT_EQ(principeText(), expected);

    // The field is copied into the title as typed. An empty text, letters, and a number too large
    // for 64 bits must therefore give the same message as "3", with no refusal.
    for (const std::string power : {"3", "", "abc", "99999999999999999999"}) {
        FakeWindow window;
        window.pane = "ancien";
        window.fields[Field::Ordrek] = power;
        principe(window);
        ASSERT_EQ(window.shown.size(), 1u);
        EXPECT_EQ(window.shown[0].title, "Transformations selvanes. Nombres narcissiques parfaits (Orvalen)  2006-2007 Puissance k= " + power);
        EXPECT_EQ(window.shown[0].text, expected);
        EXPECT_EQ(window.shown[0].buttons, Buttons::Ok);
        EXPECT_TRUE(window.paneHistory.empty());
    }
}

} // namespace
