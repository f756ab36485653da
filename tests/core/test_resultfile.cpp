/*
 * Checks that appendRecord adds each record to the end of a file in Windows-1252 with a closing CR
 * LF, and returns an empty result on success or the reason for a failure.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/resultfile.h"
#include "testfiles.h"

using namespace velorin;
using velorin::test::bytesOf;
namespace fs = std::filesystem;

namespace {

using ResultFileTest = velorin::test::FolderTest;

TEST_F(ResultFileTest, AppendsRecordsWithCrLfAndNeverTruncates)
{
    const fs::path file = folder / "selvane.txt";
    EXPECT_FALSE(appendRecord(file, "un"));
    EXPECT_FALSE(appendRecord(file, "deux\r\nextrêmes"));
    // ê becomes the single byte EA, and the CR LF inside the second record is not doubled.
    EXPECT_EQ(bytesOf(file), "un\r\ndeux\r\nextr\xEAmes\r\n");
}

TEST_F(ResultFileTest, ReportsWhyARecordCouldNotBeWritten)
{
    // On Linux, writing to this device fails as if the disk were full.
    const auto full = appendRecord("/dev/full", "x");
    ASSERT_TRUE(full);
    EXPECT_EQ(*full, "plus de place sur le disque");
    const auto directory = appendRecord(folder, "x");
    ASSERT_TRUE(directory);
    // The parent folder does not exist, so the file cannot be created.
    const auto missing = appendRecord(folder / "nowhere" / "cycle.txt", "x");
    ASSERT_TRUE(missing);
    EXPECT_NE(unwritableFileText(folder / "cycle.txt", *missing).find("« cycle.txt »"), std::string::npos);
}

} // namespace
