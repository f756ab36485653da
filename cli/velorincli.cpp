// velorin-cli: the window's computations from a shell, with the window's texts, plus the census
// of the cycles of T_k.

#include <csignal>
#include <exception>
#include <new>
#include <span>
#include <string>
#include <vector>

#include <unistd.h>

#include "arith/refusal.h"
#include "commands.h"
#include "common/commandfault.h"
#include "output.h"

namespace velorin::cli {
namespace {

void tellUsage(std::string_view where, std::string_view message)
{
    tellUser("velorin-cli" + std::string(where) + " : " + std::string(message));
    tellUser("Aide : velorin-cli" + std::string(where) + " --help");
}

// The exit status of one command line: 0, 1 when the computation ends without a result, 2 for a
// bad command line, which writes nothing on out.
int runCommandLine(std::span<const std::string> words, Output& out)
{
    if (words.empty()) {
        tellUsage("", "il manque la commande.");
        return 2;
    }
    const std::string& name = words[0];
    if (name == "--help") {
        out.line(programHelp());
        return 0;
    }
    if (name == "--version") {
        out.line("velorin-cli " VELORIN_VERSION);
        return 0;
    }
    const Command* command = findCommand(name);
    if (!command) {
        tellUsage("", (isOption(name) ? "option inconnue " : "commande inconnue ") + quotedText(name) + ".");
        return 2;
    }
    const std::string where = " " + name;
    try {
        const CommandLine line = splitCommandLine(name, words.subspan(1), command->options);
        if (line.help) {
            out.line(commandHelp(*command));
            return 0;
        }
        if (line.arguments.size() < command->required)
            throw UsageError("il manque l'argument " + std::string(command->arguments[line.arguments.size()].name) + ".");
        if (line.arguments.size() > command->arguments.size())
            throw UsageError("trop d'arguments : " + quotedText(line.arguments[command->arguments.size()]) + " est de trop.");
        return command->run(line, out);
    } catch (const UsageError& error) {
        tellUsage(where, error.what());
        return 2;
    }
}

} // namespace
} // namespace velorin::cli

int main(int argc, char** argv)
{
    using namespace velorin::cli;
    // A reader that goes away (a closed pipe) makes the next write fail with EPIPE, which ends the
    // program with a message and status 1, instead of a silent death by SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    const std::vector<std::string> words(argv + 1, argv + argc);
    Output out(STDOUT_FILENO);
    int status = 0;
    try {
        status = runCommandLine(words, out);
    } catch (const std::bad_alloc&) {
        tellUser("velorin-cli : la mémoire ne suffit pas pour ce calcul.");
        return 1;
    } catch (const std::exception& error) {
        tellUser("velorin-cli : le calcul s'est arrêté : " + velorin::faultDescription(error));
        return 1;
    }
    if (!out.flush()) {
        tellUser(unwritableOutputText(out.error()));
        return 1;
    }
    return status;
}
