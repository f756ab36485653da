// velorin-cli folders: where the files go, for a copy of the program in each layout that a
// machine may give it, as the window chooses them.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "testfiles.h"

namespace fs = std::filesystem;

namespace {

struct Outcome {
    std::string out;
    std::string err;
    int status = -1;
};

std::string readAll(int fd)
{
    std::string text;
    std::array<char, 4096> buffer;
    ssize_t n = 0;
    while ((n = ::read(fd, buffer.data(), buffer.size())) > 0)
        text.append(buffer.data(), static_cast<std::size_t>(n));
    return text;
}

// Runs program with the arguments and exactly the environment given, as the user nobody when
// asked (and when this test may change users); its standard output and error go to files, read
// back once it has ended.
Outcome run(const fs::path& program, const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
            const fs::path& scratch, bool asNobody = false)
{
    const fs::path outFile = scratch / "out", errFile = scratch / "err";
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv, envp;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables = environment;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int in = ::open("/dev/null", O_RDONLY);
        const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0)
            ::_exit(126);
        if (asNobody && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(126);
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    Outcome outcome;
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        outcome.status = WEXITSTATUS(status);
    for (auto [file, text] : {std::pair{&outFile, &outcome.out}, std::pair{&errFile, &outcome.err}}) {
        const int fd = ::open(file->c_str(), O_RDONLY);
        *text = readAll(fd);
        ::close(fd);
    }
    return outcome;
}

const std::array<const char*, 6> kDataFiles{"Listenbre2.txt", "Listenbre3.txt", "Listenbre4.txt",
                                            "amstrong.txt",   "amstrong2.txt",  "amstrong3.txt"};

// A machine under a temporary root: velorin-cli copied into root/usr/bin, the data files into
// the folder given (relative to root), a regular file root/fichier.
class FoldersTest : public velorin::test::FolderTest {
protected:
    fs::path install(const std::string& dataFolder)
    {
        const fs::path bin = folder / "usr" / "bin";
        fs::create_directories(bin);
        fs::copy_file(VELORIN_CLI, bin / "velorin-cli");
        fs::create_directories(folder / dataFolder);
        for (const char* name : kDataFiles)
            std::ofstream(folder / dataFolder / name) << "1\r\n";
        std::ofstream(folder / "fichier") << "x";
        return bin / "velorin-cli";
    }
    std::string path(const std::string& relative) const { return (folder / relative).string(); }
};

TEST_F(FoldersTest, EachLayout)
{
    const struct {
        const char* name;
        std::string data;        // where the data files are put
        std::string xdg;         // XDG_DATA_HOME, relative to the root; unset when empty
        std::string shownData;   // what the command says
        std::string shownResults;
        bool made;               // the results folder is made (0700)
    } cases[] = {
        {"data beside, writable", "usr/bin", "xdg", "usr/bin", "usr/bin", false},
        {"data in ../share/velorin, XDG_DATA_HOME set", "usr/share/velorin", "xdg", "usr/share/velorin", "xdg/Velorin", true},
        {"data in ../share/velorin, XDG_DATA_HOME unset", "usr/share/velorin", "", "usr/share/velorin",
         "home/.local/share/Velorin", true},
    };
    for (const auto& c : cases) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        const fs::path program = install(c.data);
        std::vector<std::string> environment{"HOME=" + path("home"), "LANG=C.UTF-8"};
        if (!c.xdg.empty())
            environment.push_back("XDG_DATA_HOME=" + path(c.xdg));
        const Outcome outcome = run(program, {"folders"}, environment, folder);
        EXPECT_EQ(outcome.status, 0) << c.name;
        EXPECT_EQ(outcome.out, "données : " + path(c.shownData) + "\nrésultats : " + path(c.shownResults) + "\n") << c.name;
        EXPECT_EQ(outcome.err, "") << c.name;
        if (c.made) {
            EXPECT_EQ(fs::status(path(c.shownResults)).permissions() & fs::perms::all, fs::perms(0700)) << c.name;
        }
        EXPECT_EQ(fs::exists(folder / "xdg" / "Velorin") || fs::exists(folder / "home" / ".local"), c.made) << c.name;
    }
}

// A results folder under a regular file cannot be made: the command says so, in French, with the
// folder, and ends with status 1.
TEST_F(FoldersTest, AResultsFolderThatCannotBeMade)
{
    const fs::path program = install("usr/share/velorin");
    const Outcome outcome = run(program, {"folders"}, {"HOME=" + path("home"), "XDG_DATA_HOME=" + path("fichier")}, folder);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "données : " + path("usr/share/velorin") + "\nrésultats : " + path("fichier/Velorin") + "\n");
    EXPECT_EQ(outcome.err, "velorin-cli folders : le dossier des résultats " + path("fichier/Velorin") +
                               " n'a pas pu être créé (le chemin ne mène pas à un dossier).\n");
    const Outcome homeless = run(program, {"folders"}, {}, folder);
    EXPECT_EQ(homeless.status, 1);
    EXPECT_EQ(homeless.out, "données : " + path("usr/share/velorin") + "\nrésultats : introuvable\n");
    EXPECT_EQ(homeless.err,
              "velorin-cli folders : aucun dossier pour les résultats (HOME et XDG_DATA_HOME ne nomment pas de dossier).\n");
}

// The data beside a folder that the user cannot write in: read there, the results in the user's
// folder. Root writes everywhere: run as root, the test runs the program as the user nobody.
TEST_F(FoldersTest, DataBesideAReadOnlyFolder)
{
    const bool root = ::geteuid() == 0;
    const fs::path program = install("usr/bin");
    fs::permissions(folder / "usr" / "bin", fs::perms(0555));
    // nobody may write the results under root/home, and nothing else.
    fs::create_directories(folder / "home");
    if (root && ::chown((folder / "home").c_str(), 65534, 65534) != 0)
        GTEST_SKIP() << "root could not give a folder to nobody";
    const Outcome outcome = run(program, {"folders"}, {"HOME=" + path("home")}, folder, root);
    fs::permissions(folder / "usr" / "bin", fs::perms(0755));
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "données : " + path("usr/bin") + "\nrésultats : " + path("home/.local/share/Velorin") + "\n");
    EXPECT_TRUE(fs::is_directory(folder / "home" / ".local" / "share" / "Velorin"));
}

TEST(FoldersHelp, SaysWhereAndWhy)
{
    velorin::test::TempFolder scratch;
    const Outcome help = run(VELORIN_CLI, {"folders", "--help"}, {}, scratch.path());
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage : velorin-cli folders [OPTIONS]\n", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("~/.local/share/Velorin"), std::string::npos);
    const Outcome extra = run(VELORIN_CLI, {"folders", "en trop"}, {}, scratch.path());
    EXPECT_EQ(extra.status, 2);
    EXPECT_EQ(extra.out, "");
}

} // namespace
