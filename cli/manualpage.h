#pragma once

// The manual page and the bash completion of velorin-cli, made from the table of commands that
// its help is made from, so that the three never disagree.

#include <string>

namespace velorin::cli {

// velorin-cli.1, in French, in the man macros; every character outside ASCII as a groff escape,
// so that groff reads it whatever it takes the input's encoding to be.
std::string manualPage();

// A bash completion of the commands, their options and the values of --format and --members.
std::string bashCompletion();

} // namespace velorin::cli
