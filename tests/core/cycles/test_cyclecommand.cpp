/*
 * Runs the two cycle commands against a fake window and a temporary folder, then checks the boxes
 * shown, the pane, the fields and the bytes of the record file. A run takes p and k from the
 * window's fields, searches for a cycle, appends the record to a file, then shows the time and the
 * record. cycleSyracuse writes selvane.txt and leaves the pane alone, while cycleUnMillion writes
 * cycle.txt and fills the pane. The fixture gives each test its own window and folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/codepage.h"
#include "common/resultfile.h"
#include "common/texts.h"
#include "common/timing.h"
#include "cycles/cyclecommand.h"
#include "cycles/listecycle.h"
#include "fakewindow.h"
#include "testfiles.h"

using namespace velorin;
using velorin::test::bytesOf;
using velorin::test::TempFolder;
namespace fs = std::filesystem;

namespace {

// 789 gives 1584, 702, 351, 153, and 153 gives itself, hence order 1. The record has no closing CR
// LF; only the file adds one.
const std::string kRecord789 =
    " Puissance k= 3. Pour 789: Convergence vers le CYCLE d'ORDRE 1:\r\n(153)\r\n"
    "Points extrêmes du cycle: 153, 153 nombre de chiffres maximum: 3";

// Title of cycleSyracuse's question, warning and record boxes; cycleUnMillion's carry powerTitle
// instead.
std::string runTitle(const std::string& power) { return std::string(kCaption) + " Itération k= " + power; }

class CycleCommandTest : public testing::Test {
protected:
    // Start and end of a run, on either side of midnight. The elapsed time comes from the numbers,
    // 120 - 100 = 20 seconds, so the change of date in the texts must not matter.
    void SetUp() override { window.stamps = {{"18/12/2026 23:59:50", 100}, {"19/12/2026 00:00:10", 120}}; }

    FakeWindow window;
    TempFolder m_folder;
};

TEST_F(CycleCommandTest, Syracuse789AppendsAndShowsTheRecord)
{
    const CycleReport report = cycleSyracuse(window, m_folder);
    EXPECT_EQ(report.search.end, SearchEnd::CycleFound);
    EXPECT_EQ(report.search.order, 1);
    EXPECT_EQ(report.record, kRecord789);
    ASSERT_EQ(window.shown.size(), 2u);
    EXPECT_EQ(window.shown[0], (Message{"Début du calcul: 18/12/2026 23:59:50", "Temps de calcul:    20 Seconde(s)"}));
    EXPECT_EQ(window.shown[1], (Message{runTitle("3"), kRecord789}));
    EXPECT_TRUE(window.paneHistory.empty());
    EXPECT_FALSE(fs::exists(m_folder / "cycle.txt"));
    // Windows-1252 with CR LF: the ê of "extrêmes" is the one byte 0xEA.
    const std::string bytes = bytesOf(m_folder / "selvane.txt");
    EXPECT_EQ(bytes, toCp1252(kRecord789) + "\r\n");
    // The escape ends after EA because the m that follows is not a hexadecimal digit.
    EXPECT_NE(bytes.find("extr\xEAmes"), std::string::npos);
}

TEST_F(CycleCommandTest, TwoRunsAppendTwoRecords)
{
    // The temporary stream closes at the end of this statement, so the earlier text is on disk
    // before the command appends to it. Binary mode keeps CR LF as written.
    std::ofstream(m_folder / "cycle.txt", std::ios::binary) << "earlier\r\n";
    window.fields[Field::Entier] = "136";
    cycleUnMillion(window, m_folder);
    window.fields[Field::Entier] = "4";
    window.fields[Field::Ordrek] = "2";
    cycleUnMillion(window, m_folder);
    // The cycle is listed from the entry the search found: 136 gives 244, which gives 136 again,
    // so 244 comes first although p itself is on the cycle.
    const std::string first = " Puissance k= 3. Pour 136: Convergence vers le CYCLE d'ORDRE 2:\r\n(244, 136)\r\n"
                              "Points extrêmes du cycle: 136, 244 nombre de chiffres maximum: 3";
    const std::string second = " Puissance k= 2. Pour 4: Convergence vers le CYCLE d'ORDRE 8:\r\n"
                               "(16, 37, 58, 89, 145, 42, 20, 4)\r\nPoints extrêmes du cycle: 4, 145 nombre de chiffres maximum: 3";
    EXPECT_EQ(bytesOf(m_folder / "cycle.txt"), "earlier\r\n" + toCp1252(first) + "\r\n" + toCp1252(second) + "\r\n");
    // Unlike the file, the pane holds only the latest record.
    EXPECT_EQ(window.pane, second);
    // Two boxes per run, the time and then the record, so index 3 is the second run's record.
    ASSERT_EQ(window.shown.size(), 4u);
    EXPECT_EQ(window.shown[3], (Message{powerTitle("2"), second}));
}

TEST_F(CycleCommandTest, EmptyPBecomesOne)
{
    window.fields[Field::Entier] = "";
    const CycleReport report = cycleSyracuse(window, m_folder);
    EXPECT_EQ(window.fields[Field::Entier], "1");
    ASSERT_EQ(window.shown.size(), 3u);
    // The warning does not end the run: the field is set to 1 and the search goes on with it,
    // which adds the time and record boxes.
    EXPECT_EQ(window.shown[0], (Message{runTitle("3"), "Choisissez un nombre à étudier!"}));
    EXPECT_EQ(report.record, " Puissance k= 3. Pour 1: Convergence vers le CYCLE d'ORDRE 1:\r\n(1)\r\n"
                             "Points extrêmes du cycle: 1, 1 nombre de chiffres maximum: 1");
}

TEST_F(CycleCommandTest, QuestionAtStep1000ShowsThe999thIterate)
{
    window.fields[Field::Entier] = "179";
    window.fields[Field::Ordrek] = "18";
    DigitPowerMap map(18);
    std::string value = "179";
    // The question comes before its step runs, so at step 1000 the window shows the value that 999
    // applications of the map have produced.
    for (int i = 0; i < 999; ++i)
        value = map(value);
    const Message question{runTitle("18"), "Pas de convergence à ce stade. On continue?\r\nAprès 1000 itérations: " + value,
                           Buttons::YesNo};

    window.answers = {Answer::No};
    CycleReport report = cycleSyracuse(window, m_folder);
    EXPECT_EQ(report.search.end, SearchEnd::StoppedByUser);
    // After No the question stays the only box: neither a time nor a record follows, and no file
    // is created.
    EXPECT_EQ(window.shown, std::vector<Message>{question});
    EXPECT_FALSE(fs::exists(m_folder / "selvane.txt"));

    window.shown.clear();
    // One answer is enough: the next question would come at step 2000, and the cycle closes at
    // step 1658.
    window.answers = {Answer::Yes};
    report = cycleSyracuse(window, m_folder);
    EXPECT_EQ(report.search.end, SearchEnd::CycleFound);
    EXPECT_EQ(report.search.step, 1658);
    EXPECT_EQ(report.search.order, 963);
    ASSERT_EQ(window.shown.size(), 3u);
    EXPECT_EQ(window.shown[0], question);
    EXPECT_EQ(window.shown[2].text, report.record);
    // A reverse search limited to position 0 can match only at the start, so this tests a prefix
    // without fixing the 963 members.
    EXPECT_EQ(report.record.rfind(" Puissance k= 18. Pour 179: Convergence vers le CYCLE d'ORDRE 963:\r\n(" + report.search.entry + ", ", 0), 0u);
}

TEST_F(CycleCommandTest, LongRecordGoesInTwoBoxesThenThePane)
{
    window.fields[Field::Entier] = "2237";
    window.fields[Field::Ordrek] = "26";
    const CycleReport report = cycleUnMillion(window, m_folder);
    EXPECT_EQ(report.search.order, 2175);
    ASSERT_EQ(window.shown.size(), 3u);
    EXPECT_EQ(window.shown[0].title, "Début du calcul: 18/12/2026 23:59:50");
    EXPECT_EQ(window.shown[1].title, powerTitle("26"));
    // substr counts bytes while the box limit counts characters; the two agree here because the
    // accented letters come only after the long member list.
    EXPECT_EQ(window.shown[1].text, report.record.substr(0, 1022)) << "the first 1022 characters are ASCII";
    EXPECT_EQ(window.shown[1].text + window.shown[2].text, report.record);
    EXPECT_EQ(window.pane, report.record);
    EXPECT_EQ(bytesOf(m_folder / "cycle.txt"), toCp1252(report.record) + "\r\n");
}

// secondBoxStart returns a byte offset, equal to the record's size when one box is enough. With
// 1021 letters, then ê and b, the first box takes 1022 characters in 1023 bytes, and the two-byte
// letter is not cut.
TEST(RecordBoxes, SplitsAfterCharacter1022)
{
    const std::string e = "ê"; // two bytes, one character
    const struct {
        std::string record;
        std::vector<std::string> boxes;
    } cases[] = {
        {"", {""}},
        {std::string(1022, 'a'), {std::string(1022, 'a')}},
        {std::string(1023, 'a'), {std::string(1022, 'a'), "a"}},
        {e + std::string(1021, 'a'), {e + std::string(1021, 'a')}},
        {std::string(1021, 'a') + e + "b", {std::string(1021, 'a') + e, "b"}},
        {std::string(1022, 'a') + e + e, {std::string(1022, 'a'), e + e}},
    };
    for (const auto& c : cases) {
        const std::size_t split = secondBoxStart(c.record);
        std::vector<std::string> boxes{c.record.substr(0, split)};
        if (split < c.record.size())
            boxes.push_back(c.record.substr(split));
        EXPECT_EQ(boxes, c.boxes) << c.record.size();
    }
}

TEST_F(CycleCommandTest, RefusedPowerOrPStopsBeforeAnyRecord)
{
    // The power is checked before p, so the first case complains of "abc" and not of the empty p.
    // 9^34339 has 32768 digits, one more than T_k takes, while 34338 passes as a power; there the
    // sum for 32767 nines grows to 32772 digits and is refused as an iterate.
    const struct {
        std::string p;
        std::string power;
        std::string start;
    } cases[] = {
        {"", "abc", "La puissance k « abc » n'est pas un nombre"},
        {"789", "99999999999", "La puissance k « 99999999999 » est hors des limites"},
        {"789", "34339", "La puissance k « 34339 » est trop grande"},
        {"7-89", "3", "Le nombre p ne doit contenir que des chiffres"},
        {std::string(32767, '9'), "34338", "Un itéré a 3277"},
    };
    for (const auto& c : cases) {
        // A new window for each case keeps boxes and fields from carrying over, while the folder
        // is shared so that one check at the end covers all the cases.
        FakeWindow w;
        w.fields[Field::Entier] = c.p;
        w.fields[Field::Ordrek] = c.power;
        const CycleReport report = cycleUnMillion(w, m_folder);
        EXPECT_EQ(report.search.end, SearchEnd::Refused);
        ASSERT_EQ(w.shown.size(), 1u) << c.power;
        EXPECT_EQ(w.shown[0].title, powerTitle(c.power));
        EXPECT_EQ(w.shown[0].text.rfind(c.start, 0), 0u) << w.shown[0].text;
        EXPECT_EQ(w.fields[Field::Entier], c.p) << "an empty p stays empty when the power is refused";
        EXPECT_TRUE(w.paneHistory.empty());
    }
    EXPECT_TRUE(fs::is_empty(m_folder));
}

TEST_F(CycleCommandTest, LimitReachedShowsTheFailureMessage)
{
    // 3 under T_380 needs 1,050,494 steps: far beyond the 100,000 of this search.
    window.fields[Field::Entier] = "3";
    window.fields[Field::Ordrek] = "380";
    window.answerYesByDefault = true;
    const CycleReport report = cycleSyracuse(window, m_folder);
    EXPECT_EQ(report.search.end, SearchEnd::LimitReached);
    // One question every 1000 steps makes 100 up to step 100000, and the failure message is the
    // last box. No time box is shown.
    ASSERT_EQ(window.shown.size(), 101u);
    EXPECT_EQ(window.shown[99].text.rfind("Pas de convergence à ce stade. On continue?\r\nAprès 100000 itérations: ", 0), 0u);
    EXPECT_EQ(window.shown[100], (Message{runTitle("380"), "100000 étapes insuffisantes pour conclure!"}));
    EXPECT_TRUE(fs::is_empty(m_folder));

    // The long search, on a shortened limit, with its own title, a message that counts its steps, and no pane.
    FakeWindow w;
    w.fields[Field::Entier] = "3";
    w.fields[Field::Ordrek] = "380";
    CycleCommandSetup shortened = kMillionCommand;
    // The step limit comes first, then the question interval: questions at 10000, 20000 and 30000,
    // then the failure message, make the four boxes.
    shortened.limits = {30000, 10000};
    w.answerYesByDefault = true;
    runCycleCommand(w, m_folder, shortened);
    ASSERT_EQ(w.shown.size(), 4u);
    EXPECT_EQ(w.shown[3], (Message{powerTitle("380"), "30000 étapes insuffisantes pour conclure!"}));
    EXPECT_TRUE(w.paneHistory.empty());
    // The real limit is not run here; only its text is checked.
    EXPECT_EQ(insufficientStepsText(kMillionCommand.limits.steps), "1000000 étapes insuffisantes pour conclure!");
}

TEST_F(CycleCommandTest, UnwritableFileLosesNothingShown)
{
    // /dev/full opens normally but refuses what is written, whereas a file in the missing folder
    // cannot even be opened. The loop thus covers both ways to fail.
    fs::create_symlink("/dev/full", m_folder / "cycle.txt");
    const fs::path folders[] = {m_folder / "missing", m_folder};
    for (const fs::path& folder : folders) {
        FakeWindow w;
        const CycleReport report = cycleUnMillion(w, folder);
        ASSERT_TRUE(report.fileError.has_value());
        // The file error comes first, and the time, the record and the pane still follow, so the
        // result can be read although it was not saved.
        ASSERT_EQ(w.shown.size(), 3u);
        EXPECT_EQ(w.shown[0], (Message{powerTitle("3"), unwritableFileText(folder / "cycle.txt", *report.fileError)}));
        EXPECT_EQ(w.shown[1].text, "Temps de calcul:    0 Seconde(s)");
        EXPECT_EQ(w.shown[2].text, kRecord789);
        EXPECT_EQ(w.pane, kRecord789);
    }
}

} // namespace
