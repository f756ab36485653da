#pragma once

// One command line of velorin-cli, from its words to its exit status.

#include <span>
#include <string>

namespace velorin::cli {

// Runs the command line (the words after the program's name) and returns the exit status: 0; 1
// when the computation ends without a result or the result cannot be written; 2 for a bad
// command line, which writes nothing on standard output, or for a value of standard input that
// was refused.
int runProgram(std::span<const std::string> words);

// "0,25", "12,3", "1230": seconds with three significant digits and a decimal comma, the
// trailing zeros of the decimals left out, never fewer digits than the whole seconds.
std::string secondsText(double seconds);

} // namespace velorin::cli
