#pragma once

// Where the program reads its data files and appends its result files, chosen from facts about
// the machine that the caller gathers (systemFolderFacts) or a test makes up.

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/resultfile.h"

namespace velorin {

// The folder that receives the result files.
struct ResultFolder {
    // A folder of the program's own, as the tests and a program in its own folder give it: used
    // as it is, never created.
    ResultFolder(std::filesystem::path folder = {}) : path(std::move(folder)) {}
    ResultFolder(std::filesystem::path folder, bool users) : path(std::move(folder)), user(users) {}

    std::filesystem::path path; // empty when no folder could be named: every append is refused
    // The user's data folder rather than the program's: created, with its missing parents, the
    // first time a record goes there (mode 0700, readable by the user alone), and named in the
    // box that tells where the results go.
    bool user = false;
};

struct AppFolders {
    std::filesystem::path data; // where the data files are read; empty when it is not known
    ResultFolder results;
};

// What the choice depends on. The probes are functions so that a test can say what the system
// would answer.
struct FolderFacts {
    std::filesystem::path executableFolder;   // absolute; empty when the system cannot say
    std::optional<std::string> xdgDataHome;   // $XDG_DATA_HOME, when set
    std::optional<std::string> home;          // $HOME, when set
    std::function<bool(const std::filesystem::path&)> isFile;          // a regular file, or a link to one
    std::function<bool(const std::filesystem::path&)> writableFolder;  // the user may create files in it
};

// The data files that come with the program; a folder that holds every one of them is a folder
// of the program's data.
inline constexpr std::array<std::string_view, 6> kDataFileNames{
    "Listenbre2.txt", "Listenbre3.txt", "Listenbre4.txt", "amstrong.txt", "amstrong2.txt", "amstrong3.txt"};

// The program's own folder for both, as a program unpacked or built in a folder of the user's
// expects, when that folder holds every data file and the user may write in it. Otherwise the
// result files go to the user's data folder, $XDG_DATA_HOME/Velorin, ~/.local/share/Velorin when
// that variable is unset, empty or relative (the rule of the XDG base directories); and the data
// files are read in the program's folder when it holds them (a read-only copy), in
// ../share/velorin beside it otherwise (a system install: /usr/bin, /usr/share/velorin). An
// unknown executable folder leaves the data folder empty; no absolute HOME or XDG_DATA_HOME leaves
// the result folder empty.
AppFolders chooseAppFolders(const FolderFacts& facts);

// The facts of the running program: its executable's folder, its environment, the system's
// answers.
FolderFacts systemFolderFacts();

// appendRecord into folder / fileName, after creating a user's folder that is missing. When it
// cannot be created, the failure says so and nothing is written.
std::optional<AppendFailure> appendResult(const ResultFolder& folder, std::string_view fileName, std::string_view record);

} // namespace velorin
