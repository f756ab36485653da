// velorin-cli: the window's computations from a shell, with the window's texts or as data, plus
// the census of the cycles of T_k.

#include <csignal>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "common/commandfault.h"
#include "driver.h"
#include "output.h"

int main(int argc, char** argv)
{
    using namespace velorin::cli;
    // A reader that goes away (a closed pipe) makes the next write fail with EPIPE, which ends the
    // program with a message and status 1, instead of a silent death by SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    const std::vector<std::string> words(argv + 1, argv + argc);
    try {
        return runProgram(words);
    } catch (const std::bad_alloc&) {
        tellUser("velorin-cli : la mémoire ne suffit pas pour ce calcul.");
    } catch (const std::exception& error) {
        tellUser("velorin-cli : le calcul s'est arrêté : " + velorin::faultDescription(error));
    }
    return 1;
}
