/*
 * Checks how the text p of the Entier field is measured: its characters, how often each digit
 * occurs, its silhouette, and the test for 40 characters with seven nines. The counting functions
 * are called directly first, then the two commands that show their results run against a
 * FakeWindow. Its constructor puts 789 in Entier and 3 in Ordrek, so a command test that sets
 * neither expects results for those values. Boxes pile up in shown across calls, so an index into
 * it depends on what ran before.
 */
#include <gtest/gtest.h>

#include "digits/digitcommands.h"
#include "digits/digitcount.h"
#include "fakewindow.h"

using namespace velorin;

namespace {

TEST(DigitCounts, CountEveryCharacterOfP)
{
    // The ten counts run from digit 9 down to digit 0, and the silhouette drops the last one. For
    // 1000, the end 1, 3 means one 1 and three zeros, and the silhouette stops at the 1. Signs,
    // accents and tags add to the characters but to no count, so -12 has 3 characters and counts
    // that add up to 2.
    const struct {
        const char* p;
        std::int64_t characters;
        const char* counts;
        const char* silhouette;
    } cases[] = {
        {"789", 3, "(1, 1, 1, 0, 0, 0, 0, 0, 0, 0)", "(1, 1, 1, 0, 0, 0, 0, 0, 0)"},
        {"", 0, "(0, 0, 0, 0, 0, 0, 0, 0, 0, 0)", "(0, 0, 0, 0, 0, 0, 0, 0, 0)"},
        {"0", 1, "(0, 0, 0, 0, 0, 0, 0, 0, 0, 1)", "(0, 0, 0, 0, 0, 0, 0, 0, 0)"},
        {"-12", 3, "(0, 0, 0, 0, 0, 0, 0, 1, 1, 0)", "(0, 0, 0, 0, 0, 0, 0, 1, 1)"},
        {"1000", 4, "(0, 0, 0, 0, 0, 0, 0, 0, 1, 3)", "(0, 0, 0, 0, 0, 0, 0, 0, 1)"},
        {"1", 1, "(0, 0, 0, 0, 0, 0, 0, 0, 1, 0)", "(0, 0, 0, 0, 0, 0, 0, 0, 1)"},
        {"7080900", 7, "(1, 1, 1, 0, 0, 0, 0, 0, 0, 4)", "(1, 1, 1, 0, 0, 0, 0, 0, 0)"},
        {"00153", 5, "(0, 0, 0, 0, 1, 0, 1, 0, 1, 2)", "(0, 0, 0, 0, 1, 0, 1, 0, 1)"},
        {"é9ü", 3, "(1, 0, 0, 0, 0, 0, 0, 0, 0, 0)", "(1, 0, 0, 0, 0, 0, 0, 0, 0)"},
        {"<b>12</b>", 9, "(0, 0, 0, 0, 0, 0, 0, 1, 1, 0)", "(0, 0, 0, 0, 0, 0, 0, 1, 1)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(characterCount(c.p), c.characters) << c.p;
        EXPECT_EQ(Nbchif(c.p), c.counts) << c.p;
        EXPECT_EQ(Sil(c.p), c.silhouette) << c.p;
    }
    EXPECT_EQ(Sil("987"), Sil("70809"));
}

TEST(DigitCounts, NbchifKComparesOneCharacter)
{
    EXPECT_EQ(NbchifK("é1é", "é"), 2); // two bytes, one character
    EXPECT_EQ(NbchifK("1é1", "1"), 2);
    // A second argument of two characters, or of none, gives 0 even where the text contains it.
    EXPECT_EQ(NbchifK("11", "11"), 0);
    EXPECT_EQ(NbchifK("11", ""), 0);
    EXPECT_EQ(NbchifK(std::string(32767, '9'), "9"), 32767);
}

TEST(DigitCounts, FortyCharactersWithSevenNines)
{
    // Six nines and 34 ones reach 40 characters but miss the seventh nine, so the length alone
    // must not be enough.
    const std::string six(6, '9');
    const struct {
        std::string p;
        bool expected;
    } cases[] = {
        {"9999999" + std::string(33, '1'), true},
        {std::string(40, '9'), true},
        {six + std::string(34, '1'), false},
        {"9999999" + std::string(32, '1'), false},  // 39 characters
        {"9999999" + std::string(34, '1'), false},  // 41 characters
        {"9999999" + std::string(32, '1') + "é", true}, // é is one character
    };
    for (const auto& c : cases)
        EXPECT_EQ(Test40et7x9(c.p), c.expected) << c.p;
}

TEST(DigitCommands, NombreDeChiffresShowsCountsUnderThePowerTitle)
{
    FakeWindow window;
    nombreDeChiffres(window);
    ASSERT_EQ(window.shown.size(), 1u);
    EXPECT_EQ(window.shown[0],
              (Message{"Transformations selvanes. Nombres narcissiques parfaits (Orvalen)  2006-2007 Puissance k= 3",
                       "Nombre de chiffres du p choisi = 3\r\nNombre de 9,8,7,6,5,4,3,2,1,0 dans p = (1, 1, 1, 0, 0, 0, 0, 0, 0, 0)"}));
    EXPECT_TRUE(window.paneHistory.empty());

    window.shown.clear();
    // The digits 1 to 8, seven nines and 25 zeros make exactly 40 characters, which brings a
    // second box. The empty power only leaves the title open after k=; it stops nothing.
    window.fields[Field::Entier] = "1234567899999990000000000000000000000000";
    window.fields[Field::Ordrek] = "";
    nombreDeChiffres(window);
    ASSERT_EQ(window.shown.size(), 2u);
    EXPECT_EQ(window.shown[0].title.substr(window.shown[0].title.size() - 3), "k= ");
    EXPECT_EQ(window.shown[0].text.substr(0, 35), "Nombre de chiffres du p choisi = 40");
    EXPECT_EQ(window.shown[1], (Message{"", "entrée avec 40 chiffres dont au moins 7 fois 9"}));
    EXPECT_EQ(window.fields[Field::Entier], "1234567899999990000000000000000000000000");
}

TEST(DigitCommands, RefuseMoreThan32767Characters)
{
    // One character past the limit, once as digits and once as letters: the limit applies to
    // characters, not digits. Each command refuses with a box of its own.
    for (const std::string& p : {std::string(32768, '7'), std::string(32768, 'a')}) {
        FakeWindow window;
        window.fields[Field::Entier] = p;
        nombreDeChiffres(window);
        silhouetteDeP(window);
        ASSERT_EQ(window.shown.size(), 2u);
        for (const Message& m : window.shown)
            EXPECT_NE(m.text.find("32768 caractères"), std::string::npos) << m.text;
        EXPECT_EQ(window.shown[1].title, "Transformations selvanes sur les entiers, k= 3");
    }
    // 32767 characters of two bytes each are still counted.
    FakeWindow window;
    std::string accents;
    for (int i = 0; i < 32767; ++i)
        accents += "é";
    window.fields[Field::Entier] = accents;
    nombreDeChiffres(window);
    ASSERT_EQ(window.shown.size(), 1u);
    EXPECT_EQ(window.shown[0].text.substr(0, 38), "Nombre de chiffres du p choisi = 32767");
}

TEST(DigitCommands, SilhouetteDePQuotesTheDefinition)
{
    FakeWindow window;
    // The power reaches only the title; Sil(p) still describes the default 789.
    window.fields[Field::Ordrek] = "5";
    silhouetteDeP(window);
    ASSERT_EQ(window.shown.size(), 1u);
    EXPECT_EQ(window.shown[0].title, "Transformations selvanes sur les entiers, k= 5");
    EXPECT_EQ(window.shown[0].text,
              "La silhouette d'un nombre entier est la suite ordonnée du nombre de ses chiffres 9,8,..jusqu'à 1, les zéros "
              "éventuels n'étant pas pris en compte.\r\nSil(p) = (1, 1, 1, 0, 0, 0, 0, 0, 0)");
}

} // namespace
