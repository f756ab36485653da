#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/textfile.h"

using namespace velorin;
namespace fs = std::filesystem;

namespace {

std::string bytesOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class TempFolder : public testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("velorin-textfile-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

TEST(Cp1252, EncodesTheAccentsOfTheRecords)
{
    EXPECT_EQ(toCp1252("extrêmes"), "extr\xEAmes");
    EXPECT_EQ(toCp1252("itérés à ç €"), "it\xE9r\xE9s \xE0 \xE7 \x80");
    EXPECT_EQ(toCp1252("ł"), "?");
    // Runs of ASCII between characters that are converted, and a malformed byte at the very end.
    EXPECT_EQ(toCp1252("(153, 370)\r\nPoints extrêmes: 153€"), "(153, 370)\r\nPoints extr\xEAmes: 153\x80");
    EXPECT_EQ(toCp1252(std::string(70000, '7') + "é" + std::string(3, '1')), std::string(70000, '7') + "\xE9" + "111");
    EXPECT_EQ(toCp1252("12345678é1234567€"), "12345678\xE9" "1234567\x80");
    EXPECT_EQ(toCp1252("12\xC3"), "12?");
    EXPECT_EQ(fromCp1252("extr\xEAmes \x80"), "extrêmes €");
    EXPECT_EQ(fromCp1252(toCp1252("« Œuvre » – ok")), "« Œuvre » – ok");
}

TEST_F(TempFolder, AppendsRecordsWithCrLfAndNeverTruncates)
{
    const fs::path file = folder / "selvane.txt";
    EXPECT_FALSE(appendRecord(file, "un"));
    EXPECT_FALSE(appendRecord(file, "deux\r\nextrêmes"));
    EXPECT_EQ(bytesOf(file), "un\r\ndeux\r\nextr\xEAmes\r\n");
}

TEST_F(TempFolder, ReportsWhyARecordCouldNotBeWritten)
{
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

} // namespace
