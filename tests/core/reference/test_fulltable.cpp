/*
 * Checks the three amstrong data files against narcissisticTable(), and checks how
 * tousLesNarcissiques shows three such files one after the other. The data test reads the files of
 * the data folder and counts orders straight through them. The other tests use a fixture that
 * writes tiny files into a temporary folder. They load a FakeWindow with its answers before the
 * call, then read back the messages it was shown and the texts its pane received.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/datafile.h"
#include "fakewindow.h"
#include "reference/fulltable.h"
#include "narcissistic/narcissistictable.h"
#include "testfiles.h"

using namespace velorin;
using velorin::test::bytesOf;
using velorin::test::TempFolder;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps CR LF and lone LF exactly as given. Opening truncates, so a test can replace a
// file of the fixture, and the temporary stream closes at the end of the statement, before the
// file is read again.
void write(const fs::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

// The digit runs of a text, in order: the numbers a line lists (after its "k=" order).
std::vector<std::string> digitRuns(std::string_view text)
{
    // Separators are dropped, so "153, 370" and "153 370" both give {"153", "370"}; a text without
    // digits gives an empty list.
    std::vector<std::string> runs;
    std::string current;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            current += c;
        } else if (!current.empty()) {
            runs.push_back(current);
            current.clear();
        }
    }
    // A run that reaches the end of the text has no separator after it to push it.
    if (!current.empty())
        runs.push_back(current);
    return runs;
}

TEST(DataFiles, ListExactlyTheNumbersOfTheTableOrderByOrder)
{
    const fs::path data = VELORIN_DATA_DIR;
    const auto table = narcissisticTable();
    // Not reset between files: the second file has to go on at k=24 where the first stopped at
    // k=23.
    int order = 0;
    for (const char* name : {"amstrong.txt", "amstrong2.txt", "amstrong3.txt"}) {
        const std::string bytes = bytesOf(data / name);
        // Windows-1252 with CR LF: every LF follows a CR, and no byte is a UTF-8 sequence.
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\n') {
                EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << name;
            }
        }
        EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << name;
        // UTF-8 writes à and é as two bytes led by C3, while Windows-1252 gives à the single byte
        // E0.
        EXPECT_EQ(bytes.find("\xC3"), std::string::npos) << name;
        const TextLines lines = readLines(data / name, kMaxDataFileBytes);
        ASSERT_FALSE(lines.error) << name;
        for (const std::string& line : lines.lines) {
            ++order;
            const std::string prefix = "k=" + std::to_string(order) + " : ";
            // Has to be an ASSERT: the substr below throws when a line is shorter than its prefix.
            ASSERT_EQ(line.substr(0, prefix.size()), prefix) << name;
            const std::string rest = line.substr(prefix.size());
            std::vector<std::string> expected;
            // Orders count from 1 and rows from 0, so k=24 is checked against table[23].
            for (const std::string& number : digitRuns(table[order - 1].row))
                expected.push_back(number);
            // An order without numbers must carry the exact sentence. Otherwise the digit runs are
            // compared, which leaves the separators of the file free.
            if (expected.empty())
                EXPECT_EQ(rest, "aucun nombre narcissique parfait à " + std::to_string(order) + " chiffres");
            else
                EXPECT_EQ(digitRuns(rest), expected) << name << " order " << order;
        }
        // Running totals, not lines per file: 23, then 13 more make 36, then 3 more make 39.
        EXPECT_EQ(order, std::string(name) == "amstrong.txt" ? 23 : std::string(name) == "amstrong2.txt" ? 36 : 39);
    }
}

// Each test gets a new folder with these three files, so a test may overwrite or remove them
// without touching the next one.
class FullTable : public testing::Test {
protected:
    void SetUp() override
    {
        // E0 is à in Windows-1252, so the expected texts also show the decoding.
        write(folder / "amstrong.txt", "premier\r\nk=2 : \xE0\r\n");
        // The lone LF and the unfinished last line are deliberate: the shown text must end both
        // lines with CR LF.
        write(folder / "amstrong2.txt", "deuxi\xE8me\nsans fin");
        write(folder / "amstrong3.txt", "");
    }
    TempFolder folder;
};

const char* const kFirstTitle = "Tous les nombres de Amstrong ou nombres narcissiques parfaits. Suite pour k >23?";
const char* const kSecondTitle = "Liste des nombres de Amstrong de k=24 à k=36. Suite et fin?";
const char* const kThirdTitle = "Liste des derniers nombres de Amstrong à partir de k=37.";

TEST_F(FullTable, NoAfterTheFirstShowsItAndFillsThePane)
{
    FakeWindow window;
    // A single answer is enough, since No ends the chain at the first message.
    window.answers = {Answer::No};
    tousLesNarcissiques(window, folder);
    ASSERT_EQ(window.shown.size(), 1u);
    EXPECT_EQ(window.shown[0], (Message{kFirstTitle, "premier\r\nk=2 : à\r\n", Buttons::YesNo}));
    // The history also proves that the pane was set once, not merely that it ended with the right
    // text.
    EXPECT_EQ(window.paneHistory, std::vector<std::string>{"premier\r\nk=2 : à\r\n"});
}

TEST_F(FullTable, YesTwiceShowsAllThreeAndThePaneKeepsTheFirst)
{
    FakeWindow window;
    window.answers = {Answer::Yes, Answer::Yes};
    tousLesNarcissiques(window, folder);
    ASSERT_EQ(window.shown.size(), 3u);
    EXPECT_EQ(window.shown[1], (Message{kSecondTitle, "deuxième\r\nsans fin\r\n", Buttons::YesNo}));
    // The last message has just an Ok button, which is why two answers serve three messages. An
    // empty file is still shown, with an empty text.
    EXPECT_EQ(window.shown[2], (Message{kThirdTitle, "", Buttons::Ok}));
    EXPECT_EQ(window.paneHistory, std::vector<std::string>{"premier\r\nk=2 : à\r\n"});
    // Only read: the files are as they were.
    EXPECT_EQ(bytesOf(folder / "amstrong.txt"), "premier\r\nk=2 : \xE0\r\n");
    EXPECT_EQ(bytesOf(folder / "amstrong2.txt"), "deuxi\xE8me\nsans fin");
    EXPECT_EQ(fs::file_size(folder / "amstrong3.txt"), 0u);

    FakeWindow stopped;
    stopped.answers = {Answer::Yes, Answer::No};
    tousLesNarcissiques(stopped, folder);
    EXPECT_EQ(stopped.shown.size(), 2u);
}

TEST_F(FullTable, AnEmptyFirstFileEmptiesThePane)
{
    write(folder / "amstrong.txt", "");
    FakeWindow window;
    // An old text in the pane tells "emptied" apart from "never touched".
    window.pane = "ancien";
    window.answers = {Answer::No};
    tousLesNarcissiques(window, folder);
    EXPECT_EQ(window.shown[0].text, "");
    EXPECT_EQ(window.pane, "");
}

TEST_F(FullTable, AFileThatCannotBeReadIsNamedAndStopsTheChain)
{
    fs::remove(folder / "amstrong.txt");
    FakeWindow missing;
    // No answers are loaded: an unreadable file gives an Ok message, not a question.
    missing.pane = "ancien";
    tousLesNarcissiques(missing, folder);
    ASSERT_EQ(missing.shown.size(), 1u);
    EXPECT_EQ(missing.shown[0].buttons, Buttons::Ok);
    EXPECT_NE(missing.shown[0].text.find("amstrong.txt"), std::string::npos);
    EXPECT_EQ(missing.pane, "ancien");
    EXPECT_TRUE(missing.paneHistory.empty());

    write(folder / "amstrong.txt", "premier\r\n");
    fs::remove(folder / "amstrong2.txt");
    // A folder under the file's name exists but cannot be read as text, a different failure from
    // the missing file above.
    fs::create_directory(folder / "amstrong2.txt");
    FakeWindow folderInstead;
    folderInstead.answers = {Answer::Yes};
    tousLesNarcissiques(folderInstead, folder);
    ASSERT_EQ(folderInstead.shown.size(), 2u);
    EXPECT_NE(folderInstead.shown[1].text.find("amstrong2.txt"), std::string::npos);
    EXPECT_EQ(folderInstead.shown[1].buttons, Buttons::Ok);
    // The first file was read before the second failed, so its text stays in the pane.
    EXPECT_EQ(folderInstead.paneHistory, std::vector<std::string>{"premier\r\n"});
}

} // namespace
