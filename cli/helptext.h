#pragma once

// The help of velorin-cli, laid out for a width: every line no wider, no word cut.

#include <cstddef>
#include <string>
#include <string_view>

namespace velorin::cli {

struct Command;

// The columns that a text takes on a terminal: one for each character (the help holds no wide
// character).
std::size_t columnsOf(std::string_view text);

// A paragraph (lines of it may end in LF: they are joined) in lines of at most `width` columns,
// each ending in LF: the first starting `first` columns in (already taken by whoever wrote them),
// the others after `indent` blanks. Words are cut only at blanks; the blanks between two words on
// one line stay as they are. A word wider than a line has one of its own.
std::string wrapped(std::string_view paragraph, std::size_t width, std::size_t indent, std::size_t first);

// The width of the help: the terminal's when standard output is one, 80 columns otherwise.
std::size_t helpWidth();

// velorin-cli --help and velorin-cli COMMAND --help, for a width, without their last LF.
std::string programHelp(std::size_t width);
std::string commandHelp(const Command& command, std::size_t width);

// The version line and the authorship line, without the last LF.
std::string versionText();

} // namespace velorin::cli
