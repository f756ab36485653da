/*
 * Checks the silhouettes of numbers without zeros: how many there are for a given number of
 * digits, the smallest number of each, and the data files that list these numbers. The generator's
 * lines are compared with an independent construction, then the committed files with the
 * generator's bytes. The command tests write files into a temporary folder and let
 * listeDesSilhouettes join the last line of each into one text for the box and the pane.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "common/datafile.h"
#include "digits/silhouettecount.h"
#include "digits/silhouettelist.h"
#include "fakewindow.h"
#include "testfiles.h"

using namespace velorin;
using velorin::test::bytesOf;
using velorin::test::TempFolder;
namespace fs = std::filesystem;

namespace {

// Multiplying before dividing keeps each division exact, because value is a whole binomial
// coefficient after every step. For n = 10 and k = 8 it runs 3, 6, 10 and so on up to 45.
std::int64_t binomial(int n, int k)
{
    std::int64_t value = 1;
    for (int i = 1; i <= k; ++i)
        value = value * (n - k + i) / i;
    return value;
}

TEST(Cpteboucle, IsTheNumberOfDigitMultisets)
{
    // Choosing m digits from nine with repetition gives C(m + 8, 8) multisets: 9 for m = 1, 45 for
    // m = 2.
    for (int m = 1; m <= 23; ++m)
        EXPECT_EQ(Cpteboucle(static_cast<std::int16_t>(m)), binomial(m + 8, 8)) << m;
    EXPECT_EQ(Cpteboucle(1), 9);
    EXPECT_EQ(Cpteboucle(23), 7888725);
    for (const std::int16_t m : {std::int16_t{0}, std::int16_t{-5}, std::int16_t{24}, std::int16_t{32767}, std::int16_t{-32768}})
        EXPECT_EQ(Cpteboucle(m), 0) << m;
}

TEST(NombreDeSilhouettes, CountsAndBounds)
{
    // The bound is a 9 followed by one zero fewer than the power, so 23 gives 22 zeros; at 1 and
    // below a bare 9 remains. From 24 on a sentence replaces the count, but the bound is still
    // written in full.
    const struct {
        const char* power;
        std::string text;
    } cases[] = {
        {"3", "165, très inférieur à 900"},
        {"1", "9, très inférieur à 9"},
        {"23", "7888725, très inférieur à 9" + std::string(22, '0')},
        {"24", "Non fourni ici, mais tout à fait calculable! et très inférieur à 9" + std::string(23, '0')},
        {"0", "0, très inférieur à 9"},
        {"-5", "0, très inférieur à 9"},
        {"3.5", "495, très inférieur à 900"}, // 2.5 goes to 2, 3.5 to 4
        {"2.5", "45, très inférieur à 900"},  // 1.5 goes to 2 zeros, 2.5 to the table at 2
        {" 4,0 ", "495, très inférieur à 9000"},
        {"32767", "Non fourni ici, mais tout à fait calculable! et très inférieur à 9" + std::string(32766, '0')},
        {"-32768.5", "0, très inférieur à 9"},
    };
    for (const auto& c : cases) {
        FakeWindow window;
        window.fields[Field::Ordrek] = c.power;
        nombreDeSilhouettes(window);
        ASSERT_EQ(window.shown.size(), 1u) << c.power;
        EXPECT_EQ(window.shown[0].title, std::string("Nombre de silhouettes à ") + c.power + " chiffres");
        EXPECT_EQ(window.shown[0].text, c.text) << c.power;
        EXPECT_TRUE(window.paneHistory.empty());
    }
}

TEST(NombreDeSilhouettes, RefusesWhatIsNoSixteenBitNumber)
{
    // 32767.5 lies halfway and goes to the even 32768, one past the 16-bit range, while -32768.5
    // in the table above goes to -32768 and is accepted.
    for (const char* power : {"", "trois", "3a", "32768", "32767.5", "-32769", "99999999999999999999999"}) {
        FakeWindow window;
        window.fields[Field::Ordrek] = power;
        nombreDeSilhouettes(window);
        ASSERT_EQ(window.shown.size(), 1u) << power;
        EXPECT_EQ(window.shown[0].title, std::string("Nombre de silhouettes à ") + power + " chiffres");
        EXPECT_EQ(window.shown[0].text.find("très inférieur"), std::string::npos) << power;
        EXPECT_LT(window.shown[0].text.size(), 200u);
    }
}

TEST(SilhouetteLists, FirstNumberOfEachSilhouette)
{
    std::string two;
    // Starting b at a leaves only the smallest arrangement of each pair: 12 but never 21. That
    // makes 9 + 8 + ... + 1 = 45 entries.
    for (char a = '1'; a <= '9'; ++a) {
        for (char b = a; b <= '9'; ++b)
            two += std::string{a, b, ';'};
    }
    EXPECT_EQ(silhouetteListLine(2), two);
    const std::size_t entries[] = {0, 0, 45, 165, 495};
    for (int digits = 2; digits <= 4; ++digits) {
        const std::string line = silhouetteListLine(digits);
        EXPECT_EQ(static_cast<std::size_t>(std::count(line.begin(), line.end(), ';')), entries[digits]);
        EXPECT_EQ(line.back(), ';');
    }
    EXPECT_EQ(silhouetteListLine(3).substr(0, 12), "111;112;113;");
    const std::string four = silhouetteListLine(4);
    EXPECT_EQ(four.substr(four.size() - 10), "8999;9999;");
}

TEST(SilhouetteLists, CommittedFilesAreWhatTheGeneratorWrites)
{
    for (int digits = 2; digits <= 4; ++digits) {
        const fs::path file = fs::path(VELORIN_SOURCE_DATA_DIR) / listFileName(digits);
        ASSERT_TRUE(fs::exists(file)) << file;
        EXPECT_EQ(bytesOf(file), listFileBytes(digits)) << file << ": regenerate with velorin_listenbre data";
        const TextLines read = readLines(file, kMaxDataFileBytes);
        ASSERT_EQ(read.lines.size(), 2u);
        EXPECT_EQ(read.lines[1], silhouetteListLine(digits));
    }
    EXPECT_NE(listFileBytes(2).find("\xE0 partir de 10"), std::string::npos); // Windows-1252 "à"
}

class SilhouetteListCommand : public testing::Test {
protected:
    // Binary mode keeps the line breaks as given. The temporary stream closes at the end of the
    // statement, so the file is complete before the command reads it.
    void write(int digits, const std::string& bytes) { std::ofstream(folder / listFileName(digits), std::ios::binary) << bytes; }

    TempFolder folder;
    FakeWindow window;
};

const char* const kListTitle =
    "Compter sous les Transformations selvanes de 1 à 9999 (suite et totalité dans la fenêtre d'édition)";

TEST_F(SilhouetteListCommand, JoinsTheLastLines)
{
    // The three files end without a break, with CR LF and with LF alone; a final break adds no
    // empty last line. The two-digit list continues the line of the single digits, the others
    // start a new one.
    write(2, "en-tête\r\nA");
    write(3, "x\r\ny\r\nB\r\n");
    write(4, "C\n");
    listeDesSilhouettes(window, folder);
    const std::string list = "1;2;3;4;5;6;7;8;9;A\r\nB\r\nC";
    ASSERT_EQ(window.shown.size(), 1u);
    EXPECT_EQ(window.shown[0], (Message{kListTitle, list}));
    EXPECT_EQ(window.pane, list);
}

TEST_F(SilhouetteListCommand, EmptyFileGivesAnEmptyLine)
{
    // An empty file is no error: it adds nothing, yet the break after it remains.
    write(2, "");
    write(3, "B");
    write(4, "C");
    listeDesSilhouettes(window, folder);
    EXPECT_EQ(window.pane, "1;2;3;4;5;6;7;8;9;\r\nB\r\nC");
}

TEST_F(SilhouetteListCommand, TheShippedFiles)
{
    for (int digits = 2; digits <= 4; ++digits)
        write(digits, listFileBytes(digits));
    listeDesSilhouettes(window, folder);
    EXPECT_EQ(window.pane, "1;2;3;4;5;6;7;8;9;" + silhouetteListLine(2) + "\r\n" + silhouetteListLine(3) + "\r\n"
                               + silhouetteListLine(4));
}

TEST_F(SilhouetteListCommand, MissingOrUnreadableFileIsNamed)
{
    write(2, "A");
    write(4, "C");
    // A text already in the pane shows that a failure leaves it alone, even though two of the
    // three files can be read.
    window.pane = "avant";
    listeDesSilhouettes(window, folder);
    ASSERT_EQ(window.shown.size(), 1u);
    EXPECT_EQ(window.shown[0].title, kListTitle);
    EXPECT_NE(window.shown[0].text.find("Listenbre3.txt"), std::string::npos);
    EXPECT_EQ(window.pane, "avant");

    window.shown.clear();
    // A folder of that name exists but has no lines to read, so an existence check alone would not
    // catch this case.
    fs::create_directories(folder / listFileName(3)); // a folder in the file's place
    listeDesSilhouettes(window, folder);
    ASSERT_EQ(window.shown.size(), 1u);
    EXPECT_NE(window.shown[0].text.find("Listenbre3.txt"), std::string::npos);
    EXPECT_EQ(window.pane, "avant");
}

} // namespace
