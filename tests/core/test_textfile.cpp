/*
 * Checks the conversion between UTF-8 and CP1252, the appending of records and the reading of data
 * files, whole or just their last line. The reading tests put exact bytes on disk, then compare
 * what comes back: text in UTF-8, or an error that is empty on success. The fixture gives each
 * test on files a folder of its own, so none depends on what another left. Some need Linux devices
 * such as /dev/full.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

#include "common/textfile.h"
#include "testfiles.h"

using namespace velorin;
using velorin::test::bytesOf;
namespace fs = std::filesystem;

namespace {

class TempFolder : public testing::Test {
protected:
    // The qualified name is needed: inside this class a bare TempFolder means the fixture itself.
    velorin::test::TempFolder folder;
};

TEST(Cp1252, EncodesTheAccentsOfTheRecords)
{
    EXPECT_EQ(toCp1252("extrêmes"), "extr\xEAmes");
    EXPECT_EQ(toCp1252("itérés à ç €"), "it\xE9r\xE9s \xE0 \xE7 \x80");
    EXPECT_EQ(toCp1252("ł"), "?");
    // Runs of ASCII between characters that are converted, and a malformed byte at the very end.
    EXPECT_EQ(toCp1252("(153, 370)\r\nPoints extrêmes: 153€"), "(153, 370)\r\nPoints extr\xEAmes: 153\x80");
    EXPECT_EQ(toCp1252(std::string(70000, '7') + "é" + std::string(3, '1')), std::string(70000, '7') + "\xE9" + "111");
    // The literal is split after \xE9 because a hex escape takes in every hex digit that follows
    // it, here the 1.
    EXPECT_EQ(toCp1252("12345678é1234567€"), "12345678\xE9" "1234567\x80");
    EXPECT_EQ(toCp1252("12\xC3"), "12?");
    EXPECT_EQ(fromCp1252("extr\xEAmes \x80"), "extrêmes €");
    EXPECT_EQ(fromCp1252(toCp1252("« Œuvre » – ok")), "« Œuvre » – ok");
}

TEST_F(TempFolder, AppendsRecordsWithCrLfAndNeverTruncates)
{
    const fs::path file = folder / "selvane.txt";
    EXPECT_FALSE(appendRecord(file, "un"));
    // The CR LF inside the record stays as it is and one more closes the record; "un" from the
    // first call must still be there.
    EXPECT_FALSE(appendRecord(file, "deux\r\nextrêmes"));
    EXPECT_EQ(bytesOf(file), "un\r\ndeux\r\nextr\xEAmes\r\n");
}

TEST_F(TempFolder, ReportsWhyARecordCouldNotBeWritten)
{
    // /dev/full opens like a file but fails each write with ENOSPC, so this error comes from
    // writing, not from opening.
    const auto full = appendRecord("/dev/full", "x");
    ASSERT_TRUE(full);
    EXPECT_EQ(*full, "plus de place sur le disque");
    const auto directory = appendRecord(folder, "x");
    ASSERT_TRUE(directory);
    const auto missing = appendRecord(folder / "nowhere" / "cycle.txt", "x");
    ASSERT_TRUE(missing);
    EXPECT_NE(unwritableFileText(folder / "cycle.txt", *missing).find("« cycle.txt »"), std::string::npos);
}

TEST_F(TempFolder, ReadsLinesWhateverTheirEnds)
{
    const fs::path file = folder / "Listenbre2.txt";
    std::ofstream(file, std::ios::binary) << "premi\xE8re\r\nsecond\nthird\rlast";
    const TextLines read = readLines(file);
    ASSERT_FALSE(read.error);
    EXPECT_EQ(read.lines, (std::vector<std::string>{"première", "second", "third", "last"}));

    // A CR LF ends a line rather than separating two: the empty middle line counts, but nothing
    // follows "b".
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "a\r\n\r\nb\r\n";
    EXPECT_EQ(readLines(file).lines, (std::vector<std::string>{"a", "", "b"}));

    std::ofstream(file, std::ios::binary | std::ios::trunc);
    EXPECT_TRUE(readLines(file).lines.empty());
}

TEST_F(TempFolder, ReportsAMissingOrUnreadableDataFile)
{
    EXPECT_TRUE(readLines(folder / "absent.txt").error);
    EXPECT_TRUE(readLines(folder).error);
}

TEST_F(TempFolder, LastLineIsTheLastOfAllLines)
{
    const fs::path file = folder / "Listenbre3.txt";
    // "a\r\r\n" is a lone CR, then a CR LF, so its last line is empty, as is that of "a\n\r".
    const std::string contents[] = {
        "", "a", "a\r\n", "a\r\nb", "a\nb\rc\r\n", "a\r\n\r\n", "a\r\r\n", "a\n\r", "premi\xE8re\r\nderni\xE8re\r\n",
    };
    for (const std::string& content : contents) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
        const TextLines all = readLines(file);
        const LastLine last = readLastLine(file);
        ASSERT_FALSE(last.error) << content;
        EXPECT_EQ(last.line, all.lines.empty() ? "" : all.lines.back()) << content;
    }
}

TEST_F(TempFolder, LongLinesAndLargeFilesAreRefusedNotKept)
{
    const fs::path file = folder / "amstrong.txt";
    // A line longer than the limit before a short last line costs nothing; as the last, it is refused.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(1000, '7') << "\r\nfin\r\n";
    EXPECT_EQ(readLastLine(file, 100).line, "fin");
    std::ofstream(file, std::ios::binary | std::ios::app) << std::string(1000, '7');
    const LastLine tooLong = readLastLine(file, 100);
    EXPECT_TRUE(tooLong.error && tooLong.tooLarge);

    // readLines counts what it would show, CR LF included: empty lines too.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(60, '\n');
    // 60 line feeds are 60 empty lines, each counted as 2 bytes: 120 fits a limit of 120 but not
    // one of 119, though the file holds only 60 bytes.
    EXPECT_FALSE(readLines(file, 120).error);
    const TextLines large = readLines(file, 119);
    EXPECT_TRUE(large.error && large.tooLarge);
    EXPECT_TRUE(large.lines.empty());
    EXPECT_FALSE(readLines(folder / "absent.txt").tooLarge);
    EXPECT_NE(tooLargeFileText(file, kMaxDataFileBytes).find("« amstrong.txt » est trop grand pour être affiché (plus de 16 Mo"),
              std::string::npos);
}

TEST_F(TempFolder, APipeOrADeviceIsRefusedWithoutBlocking)
{
    const fs::path pipe = folder / "Listenbre2.txt";
    // Opening a pipe for reading normally waits for a writer, and none comes here, so a reader
    // that simply opened it would hang the test.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_TRUE(readLines(pipe).error);
    EXPECT_TRUE(readLastLine(pipe).error);
    // /dev/zero never ends: as a data file it would fill the memory.
    fs::create_symlink("/dev/zero", folder / "amstrong.txt");
    EXPECT_TRUE(readLines(folder / "amstrong.txt").error);
    EXPECT_TRUE(readLastLine(folder / "amstrong.txt").error);
}

TEST_F(TempFolder, BytesThatAreNotTextComeBackEveryOne)
{
    const fs::path file = folder / "amstrong2.txt";
    // The length is given because a string made from the literal alone would stop at the zero
    // byte. 0x81 has no character in CP1252, and 0xC3 before "(" is malformed UTF-8, so neither
    // may be dropped or merged with its neighbour.
    const std::string line("a\0b\x80\x81\x9F\xC3(\xFF", 10);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << line << "\r\n";
    const TextLines read = readLines(file);
    ASSERT_EQ(read.lines.size(), 1u);
    EXPECT_EQ(read.lines[0], fromCp1252(line));
    EXPECT_EQ(read.lines[0].substr(0, 3), std::string("a\0b", 3));
    EXPECT_EQ(readLastLine(file).line, read.lines[0]);
}

} // namespace
