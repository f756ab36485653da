/*
 * Gives command runs a temporary folder stocked with data files, and collects what each run leaves
 * there. The folder and the map of result files live as long as the process and are shared by its
 * runs. checkAndClearResultFiles must therefore follow each run: it refills the map and empties
 * the folder for the next one.
 */
#include "commandfuzz.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "fuzzinput.h"

namespace velorin::fuzz {
namespace {

namespace fs = std::filesystem;

struct Folder {
    fs::path path;
    std::set<fs::path> dataFiles;

    Folder()
    {
        std::string pattern = (fs::temp_directory_path() / "velorin-fuzz-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's, so pattern holds the real path afterwards.
        if (!mkdtemp(pattern.data()))
            fail("cannot create the application folder", pattern);
        path = pattern;
        for (const auto& entry : fs::directory_iterator(VELORIN_DATA_DIR)) {
            if (entry.path().extension() == ".txt" && entry.path().filename() != "CMakeLists.txt") {
                fs::copy_file(entry.path(), path / entry.path().filename());
                dataFiles.insert(path / entry.path().filename());
            }
        }
    }
    ~Folder()
    {
        // The error_code overload reports a failed removal without throwing, which a destructor
        // must not do.
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

Folder& folder()
{
    static Folder instance;
    return instance;
}

std::map<std::string, std::string>& resultFiles()
{
    static std::map<std::string, std::string> files;
    return files;
}

} // namespace

FuzzWindow windowFromInput(const std::uint8_t* data, std::size_t size)
{
    const auto parts = splitLines(bytes(data, size), 3);
    return FuzzWindow(asFieldText(parts[0]), asFieldText(parts[1]), asFieldText(parts[2]), parts[3]);
}

const std::filesystem::path& appFolder()
{
    return folder().path;
}

void checkAndClearResultFiles()
{
    Folder& f = folder();
    resultFiles().clear();
    for (const auto& entry : fs::directory_iterator(f.path)) {
        // Both sides are built from the same folder path, so comparing whole paths recognises the
        // copied data files.
        if (f.dataFiles.count(entry.path()))
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The size is tested first because size() - 2 would wrap around on a shorter content.
        if (content.empty() || content.size() < 2 || content.compare(content.size() - 2, 2, "\r\n") != 0)
            fail("a result file does not end with a whole record", entry.path().string());
        resultFiles()[entry.path().filename().string()] = content;
        fs::remove(entry.path());
    }
}

const std::map<std::string, std::string>& lastResultFiles()
{
    return resultFiles();
}

} // namespace velorin::fuzz
