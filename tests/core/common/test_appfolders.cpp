// Where the files go: the choice between the program's own folder and the installed data folder
// with the user's result folder, over made-up facts; and the user's folder made on first use,
// with every guarantee of the result files kept there.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "common/appfolders.h"
#include "common/resultfile.h"
#include "common/systemfile.h"
#include "cycles/cyclecommand.h"
#include "fakewindow.h"
#include "reference/helptexts.h"
#include "testfiles.h"

using namespace velorin;
using velorin::test::bytesOf;
namespace fs = std::filesystem;

namespace {

// A machine as the facts describe it: the folders that hold every data file, those the user may
// write in, and the environment.
struct Machine {
    fs::path executable;
    std::set<fs::path> withData;
    std::set<fs::path> writable;
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home = "/home/léa";

    FolderFacts facts() const
    {
        return {executable, xdgDataHome, home,
                [this](const fs::path& file) { return withData.count(file.parent_path()) > 0; },
                [this](const fs::path& folder) { return writable.count(folder) > 0; }};
    }
};

TEST(ChooseAppFolders, EachMachine)
{
    const struct {
        const char* name;
        Machine machine;
        fs::path data;
        fs::path results;
        bool user;
    } cases[] = {
        {"a build folder: data beside, writable", {"/src/build/bin", {"/src/build/bin"}, {"/src/build/bin"}, std::nullopt},
         "/src/build/bin", "/src/build/bin", false},
        {"data beside, XDG_DATA_HOME set: the own folder still wins",
         {"/opt/v", {"/opt/v"}, {"/opt/v"}, "/xdg"}, "/opt/v", "/opt/v", false},
        {"data beside, read-only: read there, results to the user's folder", {"/opt/velorin", {"/opt/velorin"}, {}, std::nullopt},
         "/opt/velorin", "/home/léa/.local/share/Velorin", true},
        {"a system install: data only in ../share/velorin", {"/usr/bin", {"/usr/share/velorin"}, {"/usr/bin"}, std::nullopt},
         "/usr/share/velorin", "/home/léa/.local/share/Velorin", true},
        {"a per-user install, XDG_DATA_HOME set",
         {"/home/léa/.local/bin", {"/home/léa/.local/share/velorin"}, {"/home/léa/.local/bin"}, "/données"},
         "/home/léa/.local/share/velorin", "/données/Velorin", true},
        {"XDG_DATA_HOME with a trailing slash", {"/usr/bin", {}, {}, "/x/share/"}, "/usr/share/velorin", "/x/share/Velorin", true},
        {"XDG_DATA_HOME empty: as unset", {"/usr/bin", {}, {}, ""}, "/usr/share/velorin", "/home/léa/.local/share/Velorin", true},
        {"XDG_DATA_HOME relative: ignored", {"/usr/bin", {}, {}, "share"}, "/usr/share/velorin", "/home/léa/.local/share/Velorin", true},
        {"data nowhere: looked for where an install puts them", {"/usr/local/bin", {}, {"/usr/local/bin"}, std::nullopt},
         "/usr/local/share/velorin", "/home/léa/.local/share/Velorin", true},
        {"the executable's folder unknown", {"", {}, {}, std::nullopt}, "", "/home/léa/.local/share/Velorin", true},
        {"no HOME and no XDG_DATA_HOME", {"/usr/bin", {}, {}, std::nullopt, std::nullopt}, "/usr/share/velorin", "", true},
        {"a relative HOME", {"/usr/bin", {}, {}, std::nullopt, "léa"}, "/usr/share/velorin", "", true},
    };
    for (const auto& c : cases) {
        const AppFolders folders = chooseAppFolders(c.machine.facts());
        EXPECT_EQ(folders.data, c.data) << c.name;
        EXPECT_EQ(folders.results.path, c.results) << c.name;
        EXPECT_EQ(folders.results.user, c.user && !c.results.empty()) << c.name;
    }
}

// A folder holds the data only when it holds every data file.
TEST(ChooseAppFolders, OneDataFileMissingIsNoDataFolder)
{
    FolderFacts facts{"/opt/v", std::nullopt, "/h", [](const fs::path& file) { return file.filename() != "amstrong3.txt"; },
                      [](const fs::path&) { return true; }};
    EXPECT_EQ(chooseAppFolders(facts).data, "/opt/share/velorin");
    facts.isFile = [](const fs::path&) { return true; };
    EXPECT_EQ(chooseAppFolders(facts).data, "/opt/v");
}

// The system's answers that the program gives the choice.
TEST(SystemFolderFacts, RegularFilesAndWritableFolders)
{
    velorin::test::TempFolder folder;
    std::ofstream(folder / "Listenbre2.txt") << "1\r\n";
    ::mkfifo((folder / "pipe.txt").c_str(), 0600);
    EXPECT_TRUE(isRegularFile(folder / "Listenbre2.txt"));
    EXPECT_FALSE(isRegularFile(folder / "pipe.txt"));
    EXPECT_FALSE(isRegularFile(folder.path()));
    EXPECT_FALSE(isRegularFile(folder / "absent.txt"));
    EXPECT_TRUE(isWritableFolder(folder.path()));
    EXPECT_FALSE(isWritableFolder(folder / "Listenbre2.txt"));
    EXPECT_FALSE(isWritableFolder(folder / "absent"));
    const FolderFacts facts = systemFolderFacts();
    EXPECT_TRUE(facts.executableFolder.is_absolute());
    EXPECT_TRUE(fs::exists(facts.executableFolder / fs::read_symlink("/proc/self/exe").filename()));
}

using UserFolderTest = velorin::test::FolderTest;

mode_t modeOf(const fs::path& path)
{
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status.st_mode & 07777;
}

// Made with its missing parents on the first record, each 0700 whatever the umask; a folder that
// is there already keeps its mode.
TEST_F(UserFolderTest, MadeOnFirstRecordWithMode0700)
{
    for (const mode_t umask : {mode_t(022), mode_t(0), mode_t(0277)}) {
        const fs::path data = folder / ("umask" + std::to_string(umask)) / ".local" / "share";
        const ResultFolder results(data / "Velorin", true);
        const mode_t before = ::umask(umask);
        const auto failure = appendResult(results, "selvane.txt", "un");
        ::umask(before);
        ASSERT_FALSE(failure) << failure->reason;
        EXPECT_EQ(bytesOf(results.path / "selvane.txt"), "un\r\n");
        for (const fs::path& made : {results.path, data, data.parent_path()})
            EXPECT_EQ(modeOf(made), 0700u) << made << " umask " << umask;
    }
    fs::create_directory(folder / "shared");
    fs::permissions(folder / "shared", fs::perms(0755));
    EXPECT_FALSE(appendResult(ResultFolder(folder / "shared", true), "cycle.txt", "deux"));
    EXPECT_EQ(modeOf(folder / "shared"), 0755u);
    EXPECT_EQ(bytesOf(folder / "shared" / "cycle.txt"), "deux\r\n");
}

// A folder that cannot be made: nothing is written, and the reason says that the folder is at
// fault. Paths through a regular file fail for every user, root included.
TEST_F(UserFolderTest, AFolderThatCannotBeMade)
{
    std::ofstream(folder / "fichier") << "x";
    const struct {
        const char* name;
        fs::path results;
        std::string reason;
    } cases[] = {
        {"the folder is a file", folder / "fichier", "son dossier n'a pas pu être créé : le chemin ne mène pas à un dossier"},
        {"a parent is a file", folder / "fichier" / "share" / "Velorin",
         "son dossier n'a pas pu être créé : le chemin ne mène pas à un dossier"},
    };
    for (const auto& c : cases) {
        const auto failure = appendResult(ResultFolder(c.results, true), "pfixe.txt", "trois");
        ASSERT_TRUE(failure) << c.name;
        EXPECT_EQ(failure->reason, c.reason) << c.name;
        EXPECT_FALSE(failure->partWritten) << c.name;
    }
    EXPECT_EQ(bytesOf(folder / "fichier"), "x");
    // The program's own folder is never made: a missing one is the system's "not found".
    const auto own = appendResult(ResultFolder(folder / "absent"), "selvane.txt", "quatre");
    ASSERT_TRUE(own);
    EXPECT_EQ(own->reason, "fichier ou dossier introuvable");
    EXPECT_FALSE(fs::exists(folder / "absent"));
}

// The user's folder is a result folder like the program's: the torn tail is mended, a pipe in a
// file's place is refused, and the box names the folder.
TEST_F(UserFolderTest, ResultFilesKeepTheirGuaranteesThere)
{
    const ResultFolder results(folder / "xdg" / "Velorin", true);
    fs::create_directories(results.path);
    std::ofstream(results.path / "selvane.txt", std::ios::binary) << "un\r\n(15";
    EXPECT_FALSE(appendResult(results, "selvane.txt", "deux"));
    EXPECT_EQ(bytesOf(results.path / "selvane.txt"), "un\r\n(15\r\ndeux\r\n");
    ASSERT_EQ(::mkfifo((results.path / "cycle.txt").c_str(), 0600), 0);
    const auto pipe = appendResult(results, "cycle.txt", "trois");
    ASSERT_TRUE(pipe);
    EXPECT_EQ(pipe->reason, "ce n'est pas un fichier ordinaire");

    std::ofstream(folder / "fichier") << "";
    const ResultFolder unmade(folder / "fichier" / "Velorin", true);
    FakeWindow window;
    const CycleReport refused = cycleSyracuse(window, unmade);
    ASSERT_TRUE(refused.fileError);
    bool named = false;
    for (const Message& box : window.shown)
        named = named || box.text == "Le fichier « selvane.txt » n'a pas pu être écrit (son dossier n'a pas pu être créé : le "
                                     "chemin ne mène pas à un dossier).\r\nDossier : " +
                                         unmade.path.string() + "\r\nLe résultat reste affiché ; il n'a pas été enregistré.";
    EXPECT_TRUE(named);
}

// The box that names the result files names the user's folder when they go there, and only then.
TEST(Principe, NamesTheUsersFolder)
{
    EXPECT_EQ(principeText(ResultFolder("/home/léa/.local/share/Velorin", true)),
              principeText() + "\r\nCes fichiers sont dans le dossier /home/léa/.local/share/Velorin.");
    EXPECT_EQ(principeText(ResultFolder("/src/build/bin")), principeText());
}

} // namespace
