#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "fuzzwindow.h"

namespace velorin::fuzz {

// The input of a command target: three lines for the fields entier, ordrek and elem (as a
// field would hold them, valid UTF-8), then the answers to its questions, one byte each.
FuzzWindow windowFromInput(const std::uint8_t* data, std::size_t size);

// The application folder of this process, a temporary folder that holds the data files and no
// result file before each run.
const std::filesystem::path& appFolder();

// After a run: every result file the command wrote holds whole records, each ended by CR LF;
// then the result files are removed for the next run.
void checkAndClearResultFiles();

// The bytes of the result files that the last checkAndClearResultFiles() found, by file name.
const std::map<std::string, std::string>& lastResultFiles();

// Runs one command on the input, then the checks that hold for every command, then check(window)
// for what holds for this one.
template <typename Command, typename Check>
int runCommand(const std::uint8_t* data, std::size_t size, Command command, Check check)
{
    FuzzWindow window = windowFromInput(data, size);
    command(static_cast<Window&>(window), appFolder());
    checkAndClearResultFiles();
    check(static_cast<const FuzzWindow&>(window));
    return 0;
}

} // namespace velorin::fuzz
