#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velorin::cli {

// A bad command line or a bad argument. The message says which argument and why; the program
// then ends with status 2 and has written nothing on standard output.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The options that take a value: --steps N, --threads N and --part I/M.
inline constexpr std::string_view kStepsOption = "--steps";
inline constexpr std::string_view kThreadsOption = "--threads";
inline constexpr std::string_view kPartOption = "--part";

// An argument or an option of a command, with its help: "K", "--steps". Lines of the help end
// in "\n" inside; the help indents them.
struct HelpItem {
    std::string_view name;
    std::string_view help;
};

// The words after a command's name, sorted out.
struct CommandLine {
    std::vector<std::string> arguments;         // in their order
    std::map<std::string, std::string> options; // the value of each option given (the last one wins)
    bool help = false;                          // --help was given: nothing else was looked at
};

// An option is a word that starts with "-" followed by anything but a digit, so that "-5" is a
// number; "--" ends the options, and everything after it is an argument. A value follows its
// option as the next word or after "=" ("--steps 10", "--steps=10"). Throws UsageError for an
// option that is unknown or that this command does not take (not among `accepted`), and for a
// missing value. A --help before "--" makes the rest of the line irrelevant.
CommandLine splitCommandLine(std::string_view command, std::span<const std::string> words,
                             std::span<const HelpItem> accepted);

// True for a word that the rule above makes an option (before "--").
bool isOption(std::string_view word);

// A positive decimal integer no larger than highest: digits only, no sign or blank, not 0.
// Throws UsageError that names `what`.
std::uint64_t positiveInteger(std::string_view text, std::uint64_t highest, std::string_view what);

} // namespace velorin::cli
