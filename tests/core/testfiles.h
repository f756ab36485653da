#pragma once

// Files for the core tests: a folder of each test's own, and a file's exact bytes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include <unistd.h>

#include "common/appfolders.h"

namespace velorin::test {

// A file's bytes as they are on disk, no line end or encoding touched; empty when it cannot be read.
inline std::string bytesOf(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An empty folder that lives as long as the object: made fresh when the test starts, removed with
// everything in it when the test ends. ctest runs every test in a process of its own, several at a
// time, so the name carries both the test's name and the process id: no two runs ever share one.
class TempFolder {
public:
    TempFolder() : m_path(std::filesystem::temp_directory_path() / uniqueName())
    {
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    operator const std::filesystem::path&() const { return m_path; }
    // The folder of a program in its own folder, where the commands append their results.
    operator velorin::ResultFolder() const { return m_path; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return m_path / name; }

private:
    static std::string uniqueName()
    {
        std::string name = "velorin-" + std::to_string(::getpid());
        if (const auto* test = testing::UnitTest::GetInstance()->current_test_info())
            name += std::string("-") + test->test_suite_name() + "-" + test->name();
        // Two folders in one test stay apart too.
        static int made = 0;
        name += "-" + std::to_string(++made);
        // Typed and parameterised tests have a '/' in their names.
        for (char& c : name) {
            if (c == '/')
                c = '_';
        }
        return name;
    }

    std::filesystem::path m_path;
};

// A test with a folder of its own, as `folder`.
class FolderTest : public testing::Test {
protected:
    TempFolder folder;
};

} // namespace velorin::test
