#pragma once

// The words of a command line sorted into arguments and options, by the table of options.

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

enum class OptionId { Help, Version, Format, Output, Time, Progress, NoProgress, Quiet, Threads, Memory, Part, Steps, Members };

// An option: its long name, its one-letter form ('\0' when it has none), the name of its value
// ("" when it takes none), its help, and whether every command takes it.
struct Option {
    OptionId id;
    std::string_view name;
    char letter;
    std::string_view value;
    std::string_view help;
    bool common;
};

// Every option, in the order of the help.
std::span<const Option> optionTable();
const Option& optionOf(OptionId id);
// "-o, --output FICHIER", "--steps N".
std::string optionSynopsis(const Option& option);

// An argument of a command, with its help: "K", "P".
struct HelpItem {
    std::string_view name;
    std::string_view help;
};

// The words after a command's name, sorted out.
struct CommandLine {
    std::vector<std::string> arguments;      // in their order
    std::map<OptionId, std::string> options; // the value of each option given ("" for a flag); the last one wins

    bool has(OptionId id) const { return options.count(id) > 0; }
    const std::string* value(OptionId id) const;
};

// An option is a word that starts with "-" followed by anything but a digit, so that "-5" is a
// number and "-" alone an argument; "--" ends the options, and everything after it is an
// argument. A value follows its option as the next word, after "=" ("--steps 10",
// "--steps=10") or, for a one-letter option, right after the letter ("-t4"). Throws UsageError
// for an option that is unknown or that this command does not take (neither common nor among
// `own`), and for a missing value.
CommandLine splitCommandLine(std::string_view command, std::span<const std::string> words, std::span<const OptionId> own);

// True for a word that the rule above makes an option (before "--").
bool isOption(std::string_view word);

// The first of --help, -h and --version before "--" among words, or nullptr.
const Option* helpOrVersion(std::span<const std::string> words);

// A positive decimal integer no larger than highest: digits only, no sign or blank, not 0.
// Throws UsageError that names `what`.
std::uint64_t positiveInteger(std::string_view text, std::uint64_t highest, std::string_view what);

} // namespace velorin::cli
