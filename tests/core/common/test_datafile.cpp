#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include <sys/stat.h>

#include "common/codepage.h"
#include "common/datafile.h"
#include "models/lastlinemodel.h"
#include "testfiles.h"

using namespace velorin;
namespace fs = std::filesystem;

namespace {

using DataFileTest = velorin::test::FolderTest;

TEST_F(DataFileTest, ReadsLinesWhateverTheirEnds)
{
    const fs::path file = folder / "Listenbre2.txt";
    std::ofstream(file, std::ios::binary) << "premi\xE8re\r\nsecond\nthird\rlast";
    const TextLines read = readLines(file, kMaxDataFileBytes);
    ASSERT_FALSE(read.error);
    EXPECT_EQ(read.lines, (std::vector<std::string>{"première", "second", "third", "last"}));

    std::ofstream(file, std::ios::binary | std::ios::trunc) << "a\r\n\r\nb\r\n";
    EXPECT_EQ(readLines(file, kMaxDataFileBytes).lines, (std::vector<std::string>{"a", "", "b"}));

    std::ofstream(file, std::ios::binary | std::ios::trunc);
    EXPECT_TRUE(readLines(file, kMaxDataFileBytes).lines.empty());
}

TEST_F(DataFileTest, ReportsAMissingOrUnreadableDataFile)
{
    EXPECT_TRUE(readLines(folder / "absent.txt", kMaxDataFileBytes).error);
    EXPECT_TRUE(readLines(folder, kMaxDataFileBytes).error);
}

TEST_F(DataFileTest, LastLineIsTheLastOfAllLines)
{
    const fs::path file = folder / "Listenbre3.txt";
    const std::string contents[] = {
        "", "a", "a\r\n", "a\r\nb", "a\nb\rc\r\n", "a\r\n\r\n", "a\r\r\n", "a\n\r", "premi\xE8re\r\nderni\xE8re\r\n",
    };
    for (const std::string& content : contents) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
        const TextLines all = readLines(file, kMaxDataFileBytes);
        const LastLine last = readLastLine(file, kMaxDataFileBytes);
        ASSERT_FALSE(last.error) << content;
        EXPECT_EQ(last.line, all.lines.empty() ? "" : all.lines.back()) << content;
    }
}

// Every text of up to seven bytes made of a letter, CR and LF, alone and after a line longer than
// the first span read from the end: every kind of line end (CR LF, LF, CR, none at the end, empty
// last lines) and every limit near the last line's length, against the model that reads from the
// start.
TEST_F(DataFileTest, LastLineFromTheEndIsTheModelsOnEveryLineEnd)
{
    std::vector<std::string> texts{""};
    for (std::size_t first = 0; first < texts.size(); ++first) {
        if (texts[first].size() < 7) {
            for (const char c : {'a', '\r', '\n'})
                texts.push_back(texts[first] + c);
        }
    }
    const std::string longLine(100000, 'b');
    int written = 0;
    for (const std::string& text : texts) {
        for (const bool afterLongLine : {false, true}) {
            if (afterLongLine && text.size() > 4)
                continue;
            // A file of its own for each text: rewriting one file would wait for the disk each time.
            const fs::path file = folder / ("Listenbre" + std::to_string(++written) + ".txt");
            std::ofstream(file, std::ios::binary) << (afterLongLine ? longLine : "") << text;
            const std::string shown = (afterLongLine ? "100000 b + " : "") + text;
            for (const std::uintmax_t limit : {std::uintmax_t{1}, std::uintmax_t{2}, std::uintmax_t{100001}, kMaxDataFileBytes}) {
                const std::optional<std::string> expected = test::lastLineModel(file, limit);
                const LastLine read = readLastLine(file, limit);
                ASSERT_EQ(read.tooLarge, !expected) << shown << " within " << limit;
                ASSERT_EQ(read.error.has_value(), !expected) << shown << " within " << limit;
                if (expected) {
                    ASSERT_EQ(read.line, *expected) << shown << " within " << limit;
                }
            }
        }
    }
}

// 2 GiB of nothing: the last line is read from the end, never the whole file.
TEST_F(DataFileTest, ASparseFileIsReadFromItsEnd)
{
    const fs::path file = folder / "Listenbre3.txt";
    std::ofstream(file, std::ios::binary).close();
    fs::resize_file(file, std::uintmax_t{2} << 30);
    const LastLine huge = readLastLine(file, kMaxDataFileBytes);
    EXPECT_TRUE(huge.tooLarge && huge.error);
    std::ofstream(file, std::ios::binary | std::ios::app) << "\r\nfin\r\n";
    const LastLine last = readLastLine(file, kMaxDataFileBytes);
    EXPECT_FALSE(last.error);
    EXPECT_EQ(last.line, "fin");
}

TEST_F(DataFileTest, LongLinesAndLargeFilesAreRefusedNotKept)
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
    EXPECT_FALSE(readLines(file, 120).error);
    const TextLines large = readLines(file, 119);
    EXPECT_TRUE(large.error && large.tooLarge);
    EXPECT_TRUE(large.lines.empty());
    EXPECT_FALSE(readLines(folder / "absent.txt", kMaxDataFileBytes).tooLarge);
    EXPECT_NE(tooLargeFileText(file, kMaxDataFileBytes).find("« amstrong.txt » est trop grand pour être affiché (plus de 16 Mo à"),
              std::string::npos);
    // The smaller limits of the window tests are said exactly.
    EXPECT_NE(tooLargeFileText(file, 64 * 1024).find("(plus de 64 Ko à"), std::string::npos);
    EXPECT_NE(tooLargeFileText(file, 119).find("(plus de 119 octets à"), std::string::npos);
}

TEST_F(DataFileTest, APipeOrADeviceIsRefusedWithoutBlocking)
{
    const fs::path pipe = folder / "Listenbre2.txt";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_TRUE(readLines(pipe, kMaxDataFileBytes).error);
    EXPECT_TRUE(readLastLine(pipe, kMaxDataFileBytes).error);
    // /dev/zero never ends: as a data file it would fill the memory.
    fs::create_symlink("/dev/zero", folder / "amstrong.txt");
    EXPECT_TRUE(readLines(folder / "amstrong.txt", kMaxDataFileBytes).error);
    EXPECT_TRUE(readLastLine(folder / "amstrong.txt", kMaxDataFileBytes).error);
}

TEST_F(DataFileTest, BytesThatAreNotTextComeBackEveryOne)
{
    const fs::path file = folder / "amstrong2.txt";
    const std::string line("a\0b\x80\x81\x9F\xC3(\xFF", 10);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << line << "\r\n";
    const TextLines read = readLines(file, kMaxDataFileBytes);
    ASSERT_EQ(read.lines.size(), 1u);
    EXPECT_EQ(read.lines[0], fromCp1252(line));
    EXPECT_EQ(read.lines[0].substr(0, 3), std::string("a\0b", 3));
    EXPECT_EQ(readLastLine(file, kMaxDataFileBytes).line, read.lines[0]);
}

} // namespace
