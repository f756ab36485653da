#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/codepage.h"
#include "common/resultfile.h"
#include "diskfaults.h"
#include "testfiles.h"

using namespace velorin;
using velorin::test::bytesOf;
namespace fs = std::filesystem;

namespace {

using ResultFileTest = velorin::test::FolderTest;

void write(const fs::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

TEST_F(ResultFileTest, AppendsRecordsWithCrLfAndNeverTruncates)
{
    const fs::path file = folder / "selvane.txt";
    EXPECT_FALSE(appendRecord(file, "un"));
    EXPECT_FALSE(appendRecord(file, "deux\r\nextrêmes"));
    EXPECT_EQ(bytesOf(file), "un\r\ndeux\r\nextr\xEAmes\r\n");
}

// A crash or a power cut during an append leaves a record without its end; the next record starts
// a line of its own, and the torn one stays as it was.
TEST_F(ResultFileTest, ARecordAfterATornOneStartsItsOwnLine)
{
    const struct {
        const char* name;
        std::string before;
        std::string after;
    } cases[] = {
        {"empty", "", "rec\r\n"},
        {"whole", "un\r\n", "un\r\nrec\r\n"},
        {"torn inside a line", "un\r\n(15", "un\r\n(15\r\nrec\r\n"},
        {"torn between CR and LF", "un\r\n(153)\r", "un\r\n(153)\r\r\nrec\r\n"},
        {"a lone LF at the end", "un\n", "un\n\r\nrec\r\n"},
        {"one byte", "(", "(\r\nrec\r\n"},
    };
    for (const auto& c : cases) {
        const fs::path file = folder / (std::string(c.name) + ".txt");
        write(file, c.before);
        EXPECT_FALSE(appendRecord(file, "rec")) << c.name;
        EXPECT_EQ(bytesOf(file), c.after) << c.name;
    }
}

TEST_F(ResultFileTest, ReportsWhyARecordCouldNotBeWritten)
{
    fs::create_symlink("/dev/full", folder / "device.txt");
    const struct {
        fs::path file;
        const char* reason;
    } cases[] = {
        {folder / "device.txt", "ce n'est pas un fichier ordinaire"},
        {folder.path(), "c'est un dossier, pas un fichier"},
        {folder / "nowhere" / "cycle.txt", "fichier ou dossier introuvable"},
        {"cycle.txt", "le dossier de l'application est introuvable"},
    };
    for (const auto& c : cases) {
        const auto failure = appendRecord(c.file, "x");
        ASSERT_TRUE(failure) << c.file;
        EXPECT_EQ(failure->reason, c.reason) << c.file;
        EXPECT_FALSE(failure->partWritten) << c.file;
    }
    EXPECT_FALSE(fs::exists("cycle.txt"));
}

// A result file name that is a dangling symbolic link is refused, and its target never made,
// wherever it points; a link to an existing regular file is written through, as the file itself.
TEST_F(ResultFileTest, ADanglingLinkIsRefusedAndALinkToAFileFollowed)
{
    const fs::path target = folder / "elsewhere" / "made.txt";
    fs::create_directories(target.parent_path());
    for (const fs::path& pointed : {target, fs::path("elsewhere/made.txt")}) {
        const fs::path link = folder / "cycle.txt";
        fs::remove(link);
        fs::create_symlink(pointed, link);
        const auto failure = appendRecord(link, "x");
        ASSERT_TRUE(failure) << pointed;
        EXPECT_EQ(failure->reason, "c'est un lien symbolique vers un fichier qui n'existe pas") << pointed;
        EXPECT_FALSE(fs::exists(target)) << pointed;
        EXPECT_TRUE(fs::is_symlink(link)) << pointed;
    }
    const std::string box = unwritableFileText(folder / "cycle.txt", *appendRecord(folder / "cycle.txt", "x"));
    EXPECT_TRUE(box.starts_with("Le fichier « cycle.txt » n'a pas pu être écrit (c'est un lien symbolique vers un "
                                "fichier qui n'existe pas).\r\nDossier : "))
        << box;

    write(target, "old\r\n");
    EXPECT_FALSE(appendRecord(folder / "cycle.txt", "rec"));
    EXPECT_EQ(bytesOf(target), "old\r\nrec\r\n");
    EXPECT_TRUE(fs::is_symlink(folder / "cycle.txt"));
}

// A pipe in a result file's place would block the window for ever: refused at once, whether a
// reader holds its other end or not, and nothing goes through it.
TEST_F(ResultFileTest, APipeIsRefusedWithoutWaiting)
{
    const fs::path pipe = folder / "cycle.txt";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const auto alone = appendRecord(pipe, "x");
    ASSERT_TRUE(alone);
    EXPECT_EQ(alone->reason, "ce n'est pas un fichier ordinaire");

    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const auto read = appendRecord(pipe, "x");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->reason, "ce n'est pas un fichier ordinaire");
    char byte = 0;
    EXPECT_LE(::read(reader, &byte, 1), 0);
    ::close(reader);
}

// A write that fails part-way (here at a size limit, as on a full disk) is cut off again: the file
// holds what it held before, byte for byte, and the next append, once there is room, is whole.
TEST_F(ResultFileTest, AWriteThatFailsPartWayIsCutOff)
{
    const std::string record = "Points extrêmes du cycle: 153, 153 nombre de chiffres maximum: 3";
    const std::string recordBytes = "Points extr\xEAmes du cycle: 153, 153 nombre de chiffres maximum: 3\r\n";
    const struct {
        const char* name;
        std::string before;
        std::uintmax_t room; // bytes that the file may still grow by
        bool partWritten;
        std::string afterwards; // once there is room again
    } cases[] = {
        {"part of the record", "un\r\n", 10, true, "un\r\n" + recordBytes},
        {"part of the line end after a torn record", "un\r\n(15", 1, true, "un\r\n(15\r\n" + recordBytes},
        {"no byte", "un\r\n", 0, false, "un\r\n" + recordBytes},
    };
    for (const auto& c : cases) {
        const fs::path file = folder / (std::string(c.name) + ".txt");
        write(file, c.before);
        std::optional<AppendFailure> failure;
        {
            const test::FileSizeLimit limit(c.before.size() + c.room);
            failure = appendRecord(file, record);
        }
        ASSERT_TRUE(failure) << c.name;
        EXPECT_EQ(failure->reason, "le fichier dépasse la taille permise") << c.name;
        EXPECT_EQ(failure->partWritten, c.partWritten) << c.name;
        EXPECT_FALSE(failure->cutFailure) << c.name;
        EXPECT_EQ(bytesOf(file), c.before) << c.name;
        EXPECT_FALSE(appendRecord(file, record)) << c.name;
        EXPECT_EQ(bytesOf(file), c.afterwards) << c.name;
    }
}

// A record goes to the file converted piece by piece; a piece never ends inside a character, so
// the bytes are those of the whole record converted at once, malformed sequences included.
TEST_F(ResultFileTest, PiecesAreCutBetweenCharacters)
{
    const std::string record = "a\xC3\xA9" "b\xE2\x82\xAC" "c\xF0\x9F\x98\x80" "d\xC3" "e\x80\x80\x80\x80\x80" "f\xE2\x82" "g";
    for (std::size_t piece = 4; piece <= 9; ++piece) {
        const fs::path file = folder / ("pieces" + std::to_string(piece) + ".txt");
        EXPECT_FALSE(detail::appendRecord(file, record, &appendCp1252, piece)) << piece;
        EXPECT_EQ(bytesOf(file), toCp1252(record) + "\r\n") << piece;
    }
}

// An exception while a piece is converted (memory runs out) leaves the file as a failed write
// does, exactly as it was, the line end before a torn record included, and goes on to the caller.
TEST_F(ResultFileTest, AnExceptionPartWayCutsTheRecordOff)
{
    const std::string record = "(153, 370, 371, 407)\r\nPoints extrêmes du cycle: 153, 407";
    const struct {
        const char* name;
        std::string before;
        int failingPiece; // 1 for the first
    } cases[] = {
        {"before any byte", "un\r\n", 1},
        {"after two pieces", "un\r\n", 3},
        {"after the line end of a torn record", "un\r\n(15", 2},
        {"at the last piece", "", 8},
    };
    for (const auto& c : cases) {
        const fs::path file = folder / (std::string(c.name) + ".txt");
        write(file, c.before);
        int pieces = 0;
        const auto failing = [&](std::string& out, std::string_view utf8) {
            if (++pieces == c.failingPiece)
                throw std::bad_alloc();
            appendCp1252(out, utf8);
        };
        EXPECT_THROW(detail::appendRecord(file, record, failing, 8), std::bad_alloc) << c.name;
        EXPECT_EQ(pieces, c.failingPiece) << c.name;
        EXPECT_EQ(bytesOf(file), c.before) << c.name;
        EXPECT_FALSE(appendRecord(file, record)) << c.name;
        const std::string separator = c.before.empty() || c.before.ends_with("\r\n") ? "" : "\r\n";
        EXPECT_EQ(bytesOf(file), c.before + separator + toCp1252(record) + "\r\n") << c.name;
    }
}

// Two windows appending to one file at once: every record arrives whole, each on its own lines,
// although a record this long goes to the system in several pieces.
TEST_F(ResultFileTest, AppendsRacingForOneFileNeverMix)
{
    const fs::path file = folder / "cycle.txt";
    constexpr int kRecords = 12;
    constexpr std::size_t kLength = 700 * 1000;
    const auto writer = [&](char digit) {
        const std::string record(kLength, digit);
        for (int i = 0; i < kRecords; ++i)
            EXPECT_FALSE(appendRecord(file, record));
    };
    {
        std::jthread first(writer, '1');
        std::jthread second(writer, '2');
    }
    const std::string bytes = bytesOf(file);
    std::map<char, int> records;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t end = bytes.find("\r\n", at);
        ASSERT_NE(end, std::string::npos);
        const std::string line = bytes.substr(at, end - at);
        ASSERT_EQ(line, std::string(kLength, line[0])) << "record " << records.size() << " is mixed";
        ++records[line[0]];
        at = end + 2;
    }
    EXPECT_EQ(records, (std::map<char, int>{{'1', kRecords}, {'2', kRecords}}));
}

TEST_F(ResultFileTest, TheBoxSaysWhatTheFileHolds)
{
    const fs::path file = folder / "cycle.txt";
    const std::string start = "Le fichier « cycle.txt » n'a pas pu être écrit (plus de place sur le disque).\r\nDossier : "
                            + folder.path().string() + "\r\nLe résultat reste affiché ; il n'a pas été enregistré.";
    EXPECT_EQ(unwritableFileText(file, {.reason = "plus de place sur le disque"}), start);
    EXPECT_EQ(unwritableFileText(file, {.reason = "plus de place sur le disque", .partWritten = true}),
              start + "\r\nLa partie déjà écrite a été retirée : le fichier est resté tel qu'il était.");
    EXPECT_EQ(unwritableFileText(file, {.reason = "plus de place sur le disque", .partWritten = true, .cutFailure = "accès refusé"}),
              start + "\r\nLa partie déjà écrite n'a pas pu être retirée (accès refusé) : le prochain résultat "
                      "commencera sur une nouvelle ligne.");
    // Without the application folder, there is no folder to name.
    EXPECT_EQ(unwritableFileText("cycle.txt", {.reason = "le dossier de l'application est introuvable"}),
              "Le fichier « cycle.txt » n'a pas pu être écrit (le dossier de l'application est introuvable)."
              "\r\nLe résultat reste affiché ; il n'a pas été enregistré.");
}

} // namespace
