/*
 * Lays out the French help as plain text for a given width. Paragraphs go through wrapped, which
 * breaks them at blanks and measures with columnsOf; item and section set table entries and
 * headings around it. programHelp and commandHelp walk the command and option tables, append
 * blocks that each end in LF, then drop the last LF. The width is a parameter, which helpWidth can
 * supply, and nothing is kept from one call to the next.
 */
#include "helptext.h"

#include <algorithm>
#include <vector>

#include <sys/ioctl.h>
#include <unistd.h>

#include "commands.h"
#include "reference/abouttexts.h"

namespace velorin::cli {
namespace {

constexpr std::size_t kNonTerminalWidth = 80;
// Where the help of an item starts when the width leaves room for two columns.
constexpr std::size_t kItemColumn = 24;
constexpr std::size_t kNarrowItemColumn = 6;
constexpr std::size_t kTwoColumnsFrom = 60;

// "  left" and its help: beside it when it leaves room, below it otherwise.
std::string item(std::string_view left, std::string_view help, std::size_t width)
{
    const std::size_t column = width >= kTwoColumnsFrom ? kItemColumn : kNarrowItemColumn;
    std::string text = "  " + std::string(left);
    const std::size_t used = columnsOf(text);
    // At least two blanks must part the two columns: with the help at column 24, a left part of up
    // to 20 columns has it beside (2 + 20 + 2 = 24). wrapped is then told that the first line is
    // already taken up to that column.
    if (used + 2 <= column) {
        text += std::string(column - used, ' ');
        return text + wrapped(help, width, column, column);
    }
    return text + "\n" + wrapped(help, width, column, 0);
}

std::string section(std::string_view title)
{
    return "\n" + std::string(title) + " :\n";
}

std::string aliasesText(const Command& command)
{
    std::string text;
    for (const std::string_view alias : command.aliases)
        text += (text.empty() ? "" : ", ") + std::string(alias);
    return text;
}

// Without a command, as from programHelp, an option that is not common is followed by the names of
// the commands that list it, found by a walk through the whole table. commandHelp passes its
// command, and the list is left out.
std::string optionHelp(const Option& option, const Command* command)
{
    std::string help(option.help);
    if (!option.common && !command) {
        help += " (";
        bool first = true;
        for (const Command& c : commandTable()) {
            if (std::find(c.options.begin(), c.options.end(), option.id) != c.options.end()) {
                help += (first ? "" : ", ") + std::string(c.name);
                first = false;
            }
        }
        help += ")";
    }
    return help;
}

} // namespace

// Every UTF-8 character has exactly one byte that is not of the form 10xxxxxx, so counting those
// bytes counts characters: "é" is C3 A9, and only C3 counts.
std::size_t columnsOf(std::string_view text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Works in two passes: the first cuts the paragraph into pieces that must stay whole and notes the
// blanks before each, the second fills the lines one after the other. An empty paragraph still
// gives one LF.
std::string wrapped(std::string_view paragraph, std::size_t width, std::size_t indent, std::size_t first)
{
    std::string joined(paragraph);
    std::replace(joined.begin(), joined.end(), '\n', ' ');
    const std::string_view all = joined;
    // The pieces that a line may end after: words, with the French punctuation that a blank
    // sets apart (« … », ; : ! ?) kept on the line of the word it belongs to.
    const auto glued = [](std::string_view before, std::string_view word) {
        return before.ends_with("«") || word.starts_with("»") || word == ";" || word == ":" || word == "!" || word == "?";
    };
    std::vector<std::string_view> gaps;
    std::vector<std::string> pieces;
    std::string_view previous;
    for (std::size_t at = 0; at < all.size();) {
        const std::size_t start = all.find_first_not_of(' ', at);
        if (start == std::string_view::npos)
            break;
        const std::size_t end = std::min(all.find(' ', start), all.size());
        const std::string_view gap = all.substr(at, start - at);
        const std::string_view word = all.substr(start, end - start);
        if (!pieces.empty() && glued(previous, word)) {
            pieces.back() += std::string(gap) + std::string(word);
        } else {
            gaps.push_back(pieces.empty() ? std::string_view() : gap);
            pieces.emplace_back(word);
        }
        // The last word, not the whole piece, decides whether the next one is glued: "« a b »"
        // gives the pieces "« a" and "b »".
        previous = word;
        at = end;
    }
    std::string text;
    std::string line;
    std::size_t used = first; // the columns of the line so far
    bool lineHasPiece = false;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::size_t pieceColumns = columnsOf(pieces[i]);
        // A line without a piece takes the next one whatever its width, so a word that is too wide
        // leaves no empty line before it. With width 20, 12 columns used and a gap of one blank, a
        // piece of 7 columns still fits, while one of 8 starts a new line and its gap is dropped.
        if (lineHasPiece && used + gaps[i].size() + pieceColumns > width) {
            text += line + "\n";
            line = std::string(indent, ' ');
            used = indent;
            lineHasPiece = false;
        }
        if (lineHasPiece) {
            line += gaps[i];
            used += gaps[i].size();
        }
        line += pieces[i];
        used += pieceColumns;
        lineHasPiece = true;
    }
    return text + line + "\n";
}

std::size_t helpWidth()
{
    winsize size{};
    // A terminal that does not know its size may report zero columns; the fixed width then serves
    // as it does for a pipe or a file.
    if (::isatty(STDOUT_FILENO) == 1 && ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return kNonTerminalWidth;
}

std::string programHelp(std::size_t width)
{
    std::string text = wrapped(programLead(), width, 0, 0) + "\n";
    text += wrapped("Usage : velorin-cli COMMANDE ARGUMENTS [OPTIONS]", width, 8, 0);
    text += wrapped("velorin-cli help [COMMANDE]", width, 8, 0).insert(0, 8, ' ');
    text += section("Commandes (et leurs noms français)");
    for (const Command& command : commandTable()) {
        std::string summary(command.summary);
        if (!command.aliases.empty())
            summary += " (aussi : " + aliasesText(command) + ")";
        text += item(synopsis(command), summary, width);
    }
    text += section("Options");
    for (const Option& option : optionTable())
        text += item(optionSynopsis(option), optionHelp(option, nullptr), width);
    text += item("--", "la fin des options : les mots qui suivent sont des arguments", width);
    text += section("Arguments");
    for (const HelpItem& argument : commonArguments())
        text += item(argument.name, argument.help, width);
    text += wrapped("Un argument qui commence par « - » suivi d'un chiffre est un nombre, pas une option ; « - » seul est "
                    "l'entrée standard.",
                    width, 0, 0);
    for (const HelpSection& s : programSections())
        text += section(s.title) + wrapped(s.text, width, 0, 0);
    text.pop_back(); // the last LF: the help is written as one text and a line end
    return text;
}

std::string commandHelp(const Command& command, std::size_t width)
{
    std::string text = wrapped("Usage : velorin-cli " + synopsis(command) + " [OPTIONS]", width, 8, 0);
    if (!command.aliases.empty())
        text += wrapped("Aussi : " + aliasesText(command), width, 8, 0);
    std::string_view details = command.details;
    while (!details.empty()) {
        // Paragraphs are parted by an empty line. The two min calls are for the last one: find
        // gives npos there, and end + 2 would go past the end of the text, which remove_prefix
        // does not allow.
        const std::size_t end = std::min(details.find("\n\n"), details.size());
        text += "\n" + wrapped(details.substr(0, end), width, 0, 0);
        details.remove_prefix(std::min(end + 2, details.size()));
    }
    if (!command.arguments.empty()) {
        text += section("Arguments");
        for (const HelpItem& argument : command.arguments)
            text += item(argument.name, argument.help, width);
    }
    text += section("Options");
    for (const Option* option : optionsOf(command))
        text += item(optionSynopsis(*option), optionHelp(*option, &command), width);
    text += section("Colonnes des formats json et tsv");
    for (const Column& column : command.columns)
        text += item(column.name, std::string(kindText(column.kind)) + " : " + std::string(column.help), width);
    text.pop_back();
    return text;
}

std::string versionText()
{
    // The compiler joins these literals, so VELORIN_VERSION must itself be a string literal.
    return "velorin-cli " VELORIN_VERSION "\n" + copyrightText(kAboutAuthorship);
}

} // namespace velorin::cli
