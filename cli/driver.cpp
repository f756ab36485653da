/*
 * Runs one velorin-cli command line and gives its exit status. runProgram answers the requests for
 * help and version, finds the command and hands the rest to runCommand, which checks the line,
 * opens the output file if one is asked for and builds the Results that the command writes on. A
 * "-" for P goes through runOnInput, which repeats the command for the input lines on the same
 * Results. A UsageError ends the run with status 2, but one raised by an input line is told and
 * the next line follows. Results are finished, then flushed, and only then is a file committed.
 */
#include "driver.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include <unistd.h>

#include "arith/refusal.h"
#include "common/fileerror.h"
#include "commands.h"
#include "helptext.h"
#include "inputlines.h"
#include "output.h"
#include "outputfile.h"
#include "results.h"

namespace velorin::cli {
namespace {

// `where` is empty or a command's name with a blank before it, ready to be glued on: " tk" gives
// "velorin-cli tk --help".
void tellUsage(std::string_view where, std::string_view message)
{
    tellUser("velorin-cli" + std::string(where) + " : " + std::string(message));
    tellUser("Aide : velorin-cli" + std::string(where) + " --help");
}

int writeText(const std::string& text)
{
    Output out(STDOUT_FILENO);
    out.line(text);
    if (!out.flush()) {
        tellUser(unwritableOutputText(out.error()));
        return 1;
    }
    return 0;
}

Format formatOf(const CommandLine& line)
{
    const std::string* value = line.value(OptionId::Format);
    if (!value || *value == "text")
        return Format::Text;
    if (*value == "json")
        return Format::Json;
    if (*value == "tsv")
        return Format::Tsv;
    throw UsageError("le format " + quotedText(*value) + " est inconnu : text, json ou tsv.");
}

ProgressMode progressOf(const CommandLine& line)
{
    // The refusals come first: the options are kept without their order, so --progress together
    // with --quiet shows no bar whichever was written last.
    if (line.has(OptionId::NoProgress) || line.has(OptionId::Quiet))
        return ProgressMode::Off;
    return line.has(OptionId::Progress) ? ProgressMode::Forced : ProgressMode::Auto;
}

// The columns that the line leaves out of the data formats.
std::vector<std::string_view> omittedOf(const CommandLine& line)
{
    const std::string* members = line.value(OptionId::Members);
    if (members && *members == "none")
        return {"members"};
    return {};
}

// Runs the command once for each value of P read from standard input. The other arguments are
// checked once before the first line is read: the command runs on P = "1", which every command
// takes, its result and messages dropped, so that a bad K is one error of the command line and
// not one for each line.
int runOnInput(const Command& command, CommandLine line, Results& results, const std::vector<std::string_view>& omitted,
               const std::string& where)
{
    // runCommand has already checked that the index is not negative and that the line has an
    // argument there.
    const auto index = static_cast<std::size_t>(command.inputArgument);
    {
        Output dropped(-1);
        Results checked(dropped, results.format(), command.columns, omitted);
        checked.progress = ProgressMode::Off;
        checked.setQuiet(true);
        CommandLine probe = line;
        probe.arguments[index] = "1";
        // The status is ignored: a bad argument shows itself by a UsageError, which leaves this
        // function for runCommand before any input is read.
        command.run(probe, checked);
    }
    InputLines input(STDIN_FILENO);
    bool refused = false;
    bool withoutResult = false;
    while (const auto next = input.next()) {
        results.setInputLine(next->number, where);
        if (next->tooLong) {
            results.tell("la ligne dépasse " + std::to_string(InputLines::kMostBytes)
                         + " octets : P a au plus 32767 caractères.");
            refused = true;
            continue;
        }
        line.arguments[index] = next->text;
        try {
            // The run stands on the left of ||: on the right it would be skipped for the lines
            // that follow one without a result.
            withoutResult = command.run(line, results) != 0 || withoutResult;
        } catch (const UsageError& error) {
            results.tell(error.what());
            refused = true;
        }
        if (results.out().error() != 0)
            return 1; // the reader has gone: the caller says so
    }
    results.setInputLine(0, where);
    if (input.error() != 0) {
        tellUser("velorin-cli" + where + " : l'entrée standard n'a pas pu être lue ("
                 + reasonText(std::error_code(input.error(), std::generic_category())) + ").");
        return 1;
    }
    // A refused line outweighs one without a result: an input with one of each gives 2.
    return refused ? 2 : withoutResult ? 1 : 0;
}

void tellTime(std::chrono::steady_clock::duration spent, const Results& results)
{
    if (results.threadsAsked > results.threadsUsed)
        tellUser("Fils de calcul : " + std::to_string(results.threadsUsed) + " (" + std::to_string(results.threadsAsked)
                 + " demandés, ramenés au nombre de cœurs dont le programme dispose)");
    tellUser("Temps de calcul : " + secondsText(std::chrono::duration<double>(spent).count()) + " s");
}

int runCommand(const Command& command, const std::string& name, std::span<const std::string> words)
{
    const std::string where = " " + name;
    std::unique_ptr<OutputFile> file;
    try {
        const CommandLine line = splitCommandLine(name, words, command.options);
        // The number of arguments given is also the index of the first missing one: "tk 3" has 1,
        // and arguments[1] is P.
        if (line.arguments.size() < command.required)
            throw UsageError("il manque l'argument " + std::string(command.arguments[line.arguments.size()].name) + ".");
        if (line.arguments.size() > command.arguments.size())
            throw UsageError("trop d'arguments : " + quotedText(line.arguments[command.arguments.size()]) + " est de trop.");
        // Read before the output file is opened, so that an unknown format touches no file.
        const Format format = formatOf(line);
        const std::vector<std::string_view> omitted = omittedOf(line);
        const bool fromInput = command.inputArgument >= 0
                            && static_cast<std::size_t>(command.inputArgument) < line.arguments.size()
                            && line.arguments[static_cast<std::size_t>(command.inputArgument)] == "-";
        if (const std::string* path = line.value(OptionId::Output)) {
            try {
                file = std::make_unique<OutputFile>(*path);
            } catch (const OutputFileError& error) {
                tellUser(error.what());
                return 1;
            }
        }
        Output out(file ? file->fd() : STDOUT_FILENO);
        Results results(out, format, command.columns, omitted);
        results.progress = progressOf(line);
        const auto start = std::chrono::steady_clock::now();
        const int status = fromInput ? runOnInput(command, line, results, omitted, where) : command.run(line, results);
        const auto spent = std::chrono::steady_clock::now() - start;
        // With values from standard input, the lines that succeeded count even when others were
        // refused, so the results are finished whatever the status.
        if (status == 0 || fromInput)
            results.finish();
        // Comes before the commit, so that a file whose last writes failed is not committed.
        if (!out.flush()) {
            tellUser(file ? file->writeFailure(out.error()) : unwritableOutputText(out.error()));
            return 1;
        }
        if (file && (status == 0 || fromInput)) {
            if (const auto failure = file->commit()) {
                tellUser(*failure);
                return 1;
            }
        }
        if (line.has(OptionId::Time))
            tellTime(spent, results);
        return status;
    } catch (const UsageError& error) {
        tellUsage(where, error.what());
        return 2;
    }
}

} // namespace

// For 12.345, "1.23e+01" has exponent 1, so one decimal: "12,3". 1234 has exponent 3 and keeps its
// four digits, as the decimals stop at 0. 0.05 is printed as 0.0500 and trimmed to "0,05".
std::string secondsText(double seconds)
{
    // Written as a negation so that a NaN ends here too.
    if (!(seconds > 0))
        return "0";
    // Three significant digits as the exponent form rounds them; its exponent says how many
    // decimals they reach (a carry, 9.996 to 1.00e+01, is in it).
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2e", seconds);
    const int exponent = std::atoi(std::strchr(buffer, 'e') + 1);
    std::snprintf(buffer, sizeof buffer, "%.*f", std::max(0, 2 - exponent), seconds);
    std::string text = buffer;
    const std::size_t point = text.find_first_of(".,");
    if (point != std::string::npos) {
        text[point] = ',';
        // Done only when there is a decimal point: the zeros of 100 must stay.
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == ',')
            text.pop_back();
    }
    return text;
}

int runProgram(std::span<const std::string> words)
{
    if (words.empty()) {
        tellUsage("", "il manque la commande.");
        return 2;
    }
    const std::string& name = words[0];
    if (name == "help") {
        if (words.size() > 1 && !isOption(words[1])) {
            const Command* command = findCommand(words[1]);
            if (!command) {
                tellUsage("", "commande inconnue " + quotedText(words[1]) + ".");
                return 2;
            }
            return writeText(commandHelp(*command, helpWidth()));
        }
        return writeText(programHelp(helpWidth()));
    }
    // A null command is not an error yet: --help as the first word, or after an unknown name,
    // still gets the program's help below.
    const Command* command = isOption(name) ? nullptr : findCommand(name);
    if (const Option* asked = helpOrVersion(words)) {
        if (asked->id == OptionId::Version)
            return writeText(versionText());
        return writeText(command ? commandHelp(*command, helpWidth()) : programHelp(helpWidth()));
    }
    if (!command) {
        tellUsage("", (isOption(name) ? "option inconnue " : "commande inconnue ") + quotedText(name) + ".");
        return 2;
    }
    return runCommand(*command, name, words.subspan(1));
}

} // namespace velorin::cli
