/*
 * Decides where the data files are looked for and where results are written. chooseAppFolders
 * works only from the facts handed to it, file checks included, while systemFolderFacts gathers
 * them from the process and its environment. appendResult then adds a record to a file of the
 * result folder, creating a user folder first.
 */
#include "common/appfolders.h"

#include <algorithm>
#include <cstdlib>

#include "common/fileerror.h"
#include "common/systemfile.h"

namespace velorin {
namespace {

// A variable's folder when it names one by an absolute path; relative values are ignored, as the
// XDG base directories ask.
std::optional<std::filesystem::path> absoluteFolder(const std::optional<std::string>& value)
{
    if (!value || value->empty())
        return std::nullopt;
    const std::filesystem::path folder(*value);
    if (!folder.is_absolute())
        return std::nullopt;
    // "/home/u/.local/share/" and "/home/u//.local/share" name the folder that boxes show as
    // "/home/u/.local/share".
    std::filesystem::path normal = folder.lexically_normal();
    // A trailing slash survives normalisation as an empty last name, which parent_path drops; the
    // root has no relative path and stays "/".
    if (!normal.has_filename() && normal.has_relative_path())
        normal = normal.parent_path();
    return normal;
}

std::optional<std::string> variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

} // namespace

AppFolders chooseAppFolders(const FolderFacts& facts)
{
    const std::filesystem::path& own = facts.executableFolder;
    const bool holdsData = !own.empty() && std::all_of(kDataFileNames.begin(), kDataFileNames.end(), [&](std::string_view name) {
        return facts.isFile(own / name);
    });
    if (holdsData && facts.writableFolder(own))
        return {own, ResultFolder(own)};

    AppFolders folders;
    // Without all data files beside it, an executable in /usr/bin gets /usr/share/velorin as its
    // data folder, with no check here that it exists.
    if (holdsData)
        folders.data = own;
    else if (!own.empty())
        folders.data = (own.parent_path() / "share" / "velorin").lexically_normal();
    // An unset, empty or relative XDG_DATA_HOME falls through to HOME; when neither is absolute,
    // results keeps its default value.
    if (const auto data = absoluteFolder(facts.xdgDataHome))
        folders.results = ResultFolder(*data / "Velorin", true);
    else if (const auto home = absoluteFolder(facts.home))
        folders.results = ResultFolder(*home / ".local" / "share" / "Velorin", true);
    return folders;
}

FolderFacts systemFolderFacts()
{
    return {executableFolder(), variable("XDG_DATA_HOME"), variable("HOME"), &isRegularFile, &isWritableFolder};
}

std::optional<AppendFailure> appendResult(const ResultFolder& folder, std::string_view fileName, std::string_view record)
{
    if (folder.user && !folder.path.empty())
        if (const std::error_code error = makeUserFolder(folder.path))
            return AppendFailure{"son dossier n'a pas pu être créé : " + reasonText(error)};
    return appendRecord(folder.path / fileName, record);
}

} // namespace velorin
