#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "commandline.h"

namespace velorin::cli {

class Output;

// One command of the program. Its line is checked (arity, options) before run is called; run
// writes the results on out, messages on standard error, throws UsageError for a bad argument
// before it has written anything, and returns the exit status (0, or 1 without a result).
struct Command {
    std::string_view name;
    std::string_view summary; // its line in the program's help
    std::string_view details; // the text of its own help, before its arguments
    std::span<const HelpItem> arguments; // "K", "P"
    std::size_t required;                // the first `required` arguments must be given, the others may
    std::span<const HelpItem> options;   // "--steps": each takes a value N
    int (*run)(const CommandLine& line, Output& out);
};

// Every command, in the order of the help.
std::span<const Command> commandTable();
const Command* findCommand(std::string_view name);

// "tk K P", "cycle K P [--steps N]".
std::string synopsis(const Command& command);

// The French help: the program's (velorin-cli --help), a command's (velorin-cli COMMAND --help).
std::string programHelp();
std::string commandHelp(const Command& command);

// The commands themselves.
int runTk(const CommandLine& line, Output& out);
int runItinerary(const CommandLine& line, Output& out);
int runListing(const CommandLine& line, Output& out);
int runCycle(const CommandLine& line, Output& out);
int runFixed(const CommandLine& line, Output& out);
int runDigits(const CommandLine& line, Output& out);
int runSilhouette(const CommandLine& line, Output& out);
int runNarcissistic(const CommandLine& line, Output& out);
int runCensus(const CommandLine& line, Output& out);
int runFolders(const CommandLine& line, Output& out);

} // namespace velorin::cli
