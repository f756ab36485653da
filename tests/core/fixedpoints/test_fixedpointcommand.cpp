/*
 * Takes the fixed point command through its dialogue: the Yes/No question, then a refusal, a
 * direct answer or a search with its time and its list. A search leaves its result in four places,
 * which the tests compare: a box, the pane, the caller's listePfixe and pfixe.txt in the folder.
 * The pane and listePfixe hold the latest list, while the file grows by one record per fixed
 * point. The number of boxes tells the path taken: one after No, two without a search, three with
 * one, and a fourth if the file cannot be written.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "fakewindow.h"
#include "fixedpoints/fixedpointcommand.h"
#include "testfiles.h"

using namespace velorin;
using velorin::test::bytesOf;
using velorin::test::TempFolder;
namespace fs = std::filesystem;

namespace {

const std::string kCaptionOfK3 = "On effectue la recherche pour k = 3 ou sinon on change la valeur de k?";

class FixedPointCommand : public testing::Test {
protected:
    void run(const std::string& power, Answer answer = Answer::Yes)
    {
        window.fields[Field::Ordrek] = power;
        // The question uses up this answer; one left over would answer the question of the next
        // run.
        window.answers.push_back(answer);
        rechercheDesPointsFixes(window, folder, listePfixe, threads);
    }
    fs::path pfixe() const { return folder / "pfixe.txt"; }

    TempFolder folder;
    FakeWindow window;
    // Starts with a text of its own, so a test can see whether the command replaced it.
    std::string listePfixe = "liste précédente";
    unsigned threads = 4;
};

TEST_F(FixedPointCommand, SearchForThreeShowsTimeListAndPaneAndWritesEachRecord)
{
    // The stamps are 65 seconds apart, 165 - 100, shown as 1 minute and 5 seconds; the title
    // quotes the first one.
    window.stamps = {{"18/12/2026 10:00:00", 100}, {"18/12/2026 10:01:05", 165}};
    run("3");
    ASSERT_EQ(window.shown.size(), 3u);
    EXPECT_EQ(window.shown[0], (Message{kCaptionOfK3, std::string(kSearchWarning), Buttons::YesNo}));
    EXPECT_EQ(window.shown[1], (Message{"Début du calcul: 18/12/2026 10:00:00", "Temps de calcul:   1 Minute(s) 5 Seconde(s)"}));
    const std::string list = "Point(s) fixe(s) pour k = 3\r\n370, 407, 153, 371, ";
    EXPECT_EQ(window.shown[2], (Message{"Transformation selvane pour k = 3", list}));
    EXPECT_EQ(window.paneHistory, std::vector<std::string>{list});
    EXPECT_EQ(listePfixe, list);
    // Each fixed point has a record with its own heading, in the order of the list: 370 comes
    // before 153.
    EXPECT_EQ(bytesOf(pfixe()), "Ordre 3, points fixes:\r\n370, \r\nOrdre 3, points fixes:\r\n407, \r\n"
                                "Ordre 3, points fixes:\r\n153, \r\nOrdre 3, points fixes:\r\n371, \r\n");
}

TEST_F(FixedPointCommand, NoShowsTheInvitationAndChangesNothingElse)
{
    run("3", Answer::No);
    ASSERT_EQ(window.shown.size(), 1u);
    EXPECT_EQ(window.shown[0].title, kCaptionOfK3);
    // The invitation goes to the pane, so the question stays the only box.
    EXPECT_EQ(window.pane, "Choisissez un nouveau k!!");
    EXPECT_EQ(listePfixe, "liste précédente");
    EXPECT_FALSE(fs::exists(pfixe()));
}

TEST_F(FixedPointCommand, PowerOneIsTrivialAndWritesNothing)
{
    run("1");
    ASSERT_EQ(window.shown.size(), 2u);
    EXPECT_EQ(window.shown[1], (Message{"Points fixes de la transformations selvane triviale k=1",
                                        "Tous les nombres de 1 à 9 sont points fixes et sont des nombres narcissiques parfaits"}));
    EXPECT_EQ(window.pane, "Point(s) fixe(s) pour k = 1\r\n1,2,3,4,5,6,7,8,9");
    EXPECT_FALSE(fs::exists(pfixe()));
}

TEST_F(FixedPointCommand, PowersWithoutFixedPointShowTheFirstLineAlone)
{
    // These powers are answered without a search, so no box with the time appears and the pane
    // gets only the heading line.
    for (const char* power : {"2", "12", "36"}) {
        window.shown.clear();
        run(power);
        ASSERT_EQ(window.shown.size(), 2u) << power;
        EXPECT_EQ(window.shown[1], (Message{std::string("Transformation selvane pour k = ") + power, "Pas de point fixe"}));
        EXPECT_EQ(window.pane, std::string("Point(s) fixe(s) pour k = ") + power + "\r\n");
    }
    EXPECT_FALSE(fs::exists(pfixe()));
}

TEST_F(FixedPointCommand, ZeroNegativeAndFractionalPowersRunEverySize)
{
    // 3.5 is none of the listed powers, so all sizes up to 12 run, with T_4 (3.5 rounded to the
    // even 4): beyond size 5, longer candidates land on 1634 and 9474 again, and each landing is
    // listed.
    const struct {
        const char* power;
        const char* found;
    } cases[] = {{"0", ""}, {"-4", ""}, {"3.5", "8208, 1634, 9474, 9474, 1634, 1634, 9474, 9474, 9474, 9474, 9474, 9474, 9474, 9474, 9474, "
                "9474, 9474, 1634, 9474, "}};
    // 0 and -4 find nothing either, but after a real search: three boxes, the second with the
    // time, instead of the two for a power answered directly.
    for (const auto& c : cases) {
        window.shown.clear();
        run(c.power);
        ASSERT_EQ(window.shown.size(), 3u) << c.power;
        EXPECT_EQ(window.shown[1].title.rfind("Début du calcul: ", 0), 0u);
        EXPECT_EQ(window.pane, std::string("Point(s) fixe(s) pour k = ") + c.power + "\r\n" + c.found);
    }
}

TEST_F(FixedPointCommand, RefusalsAfterYesLeaveEverythingAsItWas)
{
    window.pane = "avant";
    // The power is judged only after Yes, so the question comes first even for an empty field.
    // Numbers from 32768 on, words, tags and the exponent form are refused alike, with the field
    // quoted as typed in the title.
    for (const char* power : {"", "trois", "<i>3</i>", "34339", "40000", "1e9", "32768"}) {
        window.shown.clear();
        run(power);
        ASSERT_EQ(window.shown.size(), 2u) << power;
        EXPECT_EQ(window.shown[1].title, std::string("Transformation selvane pour k = ") + power);
        EXPECT_FALSE(window.shown[1].text.empty());
    }
    EXPECT_EQ(window.pane, "avant");
    EXPECT_EQ(listePfixe, "liste précédente");
    EXPECT_FALSE(fs::exists(pfixe()));
}

TEST_F(FixedPointCommand, SearchesAppendAfterEarlierRecords)
{
    run("4");
    run("3");
    run("4");
    const std::string four = "Ordre 4, points fixes:\r\n8208, \r\nOrdre 4, points fixes:\r\n1634, \r\n"
                             "Ordre 4, points fixes:\r\n9474, \r\n";
    const std::string three = "Ordre 3, points fixes:\r\n370, \r\nOrdre 3, points fixes:\r\n407, \r\n"
                              "Ordre 3, points fixes:\r\n153, \r\nOrdre 3, points fixes:\r\n371, \r\n";
    // The file keeps all three searches while listePfixe holds just the last, so the records for 4
    // stand twice.
    EXPECT_EQ(bytesOf(pfixe()), four + three + four);
    EXPECT_EQ(listePfixe, "Point(s) fixe(s) pour k = 4\r\n8208, 1634, 9474, ");
}

// The fixed points reach the list, the pane and the file in the order of the candidates, whatever
// number of threads the window allows: k = 11 lists 32164049651 between 49388550606 and
// 44708635679. (The search itself is checked on threads with the larger plans of its own tests.)
TEST_F(FixedPointCommand, RecordsFollowTheCandidatesOnEveryThreadCount)
{
    const std::string list = "Point(s) fixe(s) pour k = 11\r\n32164049650, 40028394225, 42678290603, 49388550606, "
                             "32164049651, 44708635679, 94204591914, 82693916578, ";
    std::string records;
    for (const char* a : {"32164049650", "40028394225", "42678290603", "49388550606", "32164049651", "44708635679",
                          "94204591914", "82693916578"})
        records += std::string("Ordre 11, points fixes:\r\n") + a + ", \r\n";
    for (const unsigned count : {1u, 3u, 16u}) {
        threads = count;
        // The pane history and the file both grow from run to run and have to start empty for each
        // count; shown is left to grow, hence back() below.
        window.paneHistory.clear();
        fs::remove(pfixe());
        run("11");
        EXPECT_EQ(window.paneHistory, std::vector<std::string>{list}) << count;
        EXPECT_EQ(window.shown.back().text, list) << count;
        EXPECT_EQ(bytesOf(pfixe()), records) << count;
    }
}

TEST_F(FixedPointCommand, PowerFieldIsRecordedAsTyped)
{
    // The field reads as 3 but is quoted with its spaces and comma, which leaves two spaces after
    // Ordre.
    run(" 3,0 ");
    EXPECT_EQ(bytesOf(pfixe()).substr(0, 35), "Ordre  3,0 , points fixes:\r\n370, \r\n");
    EXPECT_EQ(window.pane, "Point(s) fixe(s) pour k =  3,0 \r\n370, 407, 153, 371, ");
}

TEST_F(FixedPointCommand, UnwritableFileIsReportedOnceAndTheListStillShown)
{
    // A folder of that name cannot be opened for writing. Four fixed points would need four
    // records, but the failure brings one box, ahead of the time.
    fs::create_directories(pfixe()); // a folder where the file should be
    run("3");
    ASSERT_EQ(window.shown.size(), 4u);
    EXPECT_EQ(window.shown[1].title, "Transformation selvane pour k = 3");
    EXPECT_NE(window.shown[1].text.find("pfixe.txt"), std::string::npos);
    EXPECT_EQ(window.shown[2].title.rfind("Début du calcul: ", 0), 0u);
    EXPECT_EQ(window.shown[3].text, "Point(s) fixe(s) pour k = 3\r\n370, 407, 153, 371, ");
    EXPECT_EQ(window.pane, window.shown[3].text);
}

} // namespace
