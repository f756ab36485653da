#pragma once

// The table of commands: what each takes, what its help and manual page say, the columns of its
// data formats, and the function that runs it.
//
// A new command is one entry of commandTable() (commandtable.cpp) and its run function: its
// arguments and own options, its columns (the names that json and tsv give its values, shared
// with the other commands where they mean the same thing), and a run that writes today's text
// when out.text() and otherwise one row per result with out.beginRow(), the values in the
// order of its columns, out.endRow(). Help, manual page, completion, --format, -o, --time and
// the values of P read from standard input then come with it.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "commandline.h"
#include "results.h"

namespace velorin::cli {

struct Command {
    std::string_view name;
    std::span<const std::string_view> aliases; // its French names
    std::string_view summary;                  // its line in the program's help
    // The text of its own help, before its arguments: paragraphs separated by a blank line, each
    // wrapped to the width where it is shown.
    std::string_view details;
    std::span<const HelpItem> arguments; // "K", "P"
    std::size_t required;                // the first `required` arguments must be given, the others may
    std::span<const OptionId> options;   // its own options, beyond the common ones
    std::span<const Column> columns;     // its values in json and tsv
    // The argument that "-" may replace by the values read from standard input, one a line (-1:
    // none). Its run then comes once for each value.
    int inputArgument;
    // Checks its line, writes its results on out and its messages with out.tell(); throws
    // UsageError for a bad argument before it has written anything; returns the exit status (0,
    // or 1 without a result).
    int (*run)(const CommandLine& line, Results& out);
};

// Every command, in the order of the help.
std::span<const Command> commandTable();
// By its name or one of its aliases.
const Command* findCommand(std::string_view name);

// "tk K P", "itinerary K P [N]".
std::string synopsis(const Command& command);
// Its options: the common ones and its own, in the order of the option table.
std::vector<const Option*> optionsOf(const Command& command);

// The program's own help, shared by --help and the manual page: its first paragraph, the
// arguments that several commands take, and its closing sections.
struct HelpSection {
    std::string_view title;
    std::string_view text;
};
std::string_view programLead();
std::span<const HelpItem> commonArguments();
std::span<const HelpSection> programSections();

// The commands themselves.
int runTk(const CommandLine& line, Results& out);
int runItinerary(const CommandLine& line, Results& out);
int runListing(const CommandLine& line, Results& out);
int runCycle(const CommandLine& line, Results& out);
int runFixed(const CommandLine& line, Results& out);
int runDigits(const CommandLine& line, Results& out);
int runSilhouette(const CommandLine& line, Results& out);
int runNarcissistic(const CommandLine& line, Results& out);
int runCensus(const CommandLine& line, Results& out);
int runFolders(const CommandLine& line, Results& out);
int runInvariants(const CommandLine& line, Results& out);

// -t N: any positive request, run on no more threads than the program may use (the cap is
// noted on out for --time); machineThreads() without -t.
unsigned threadsOf(const CommandLine& line, Results& out);

} // namespace velorin::cli
