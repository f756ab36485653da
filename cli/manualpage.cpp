/*
 * Generates the man page in roff and the bash completion script, each as one string, from the same
 * command and option tables as the help, so that a new command shows up in all three. manualPage
 * writes the macro lines itself and passes the texts of the tables through roff, which escapes
 * them. paragraphs and tagged append to the page, while optionTag returns a piece that is already
 * escaped. bashCompletion sets a fixed shell frame around the list of names and one case branch
 * for each command.
 */
#include "manualpage.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "commands.h"
#include "helptext.h"
#include "reference/abouttexts.h"

namespace velorin::cli {
namespace {

// Text for roff: backslashes escaped, a line that starts with a control character protected,
// the characters beyond ASCII as \[uXXXX], lines of a paragraph joined. In `literal` text (names
// of commands and options) "-" is a minus, as a shell reads it.
std::string roff(std::string_view text, bool literal = false)
{
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto u = static_cast<unsigned char>(text[i]);
        if (u < 0x80) {
            const char c = text[i++];
            if (c == '\\')
                out += "\\e";
            else if (c == '-' && literal)
                out += "\\-";
            else if (c == '\n')
                out += ' ';
            else
                out += c;
            continue;
        }
        // The first byte gives the length and the high bits of the code, each following byte six
        // bits more: "é" is C3 A9, so 0x03 << 6 | 0x29 = 0xE9, written \[u00E9]. The text is
        // expected to be valid UTF-8; the test against its size keeps a character cut short at the
        // end from being read past it.
        const std::size_t length = u >= 0xF0 ? 4 : u >= 0xE0 ? 3 : 2;
        char32_t code = u & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
        for (std::size_t j = 1; j < length && i + j < text.size(); ++j)
            code = (code << 6) | (static_cast<unsigned char>(text[i + j]) & 0x3F);
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "\\[u%04X]", static_cast<unsigned>(code));
        out += buffer;
        i += length;
    }
    // Line ends have become blanks by now, so only the first character can begin a roff line,
    // where a dot or an apostrophe would be taken for a request. \& prints nothing and stands in
    // that place.
    if (!out.empty() && (out[0] == '.' || out[0] == '\''))
        out.insert(0, "\\&");
    return out;
}

// Raises ASCII letters only, and must run before roff, whose escapes hold letters of their own:
// the u of \[u00E9] has to stay small.
std::string upper(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    // The one accented title.
    if (out == "ENTR\xC3\xA9" "E STANDARD")
        out = "ENTR\xC3\x89" "E STANDARD";
    return out;
}

void paragraphs(std::string& page, std::string_view text)
{
    while (!text.empty()) {
        const std::size_t end = std::min(text.find("\n\n"), text.size());
        page += ".PP\n" + roff(text.substr(0, end)) + "\n";
        text.remove_prefix(std::min(end + 2, text.size()));
    }
}

// .TP takes the next line as the tag and what follows as the indented text, so the tag must stay
// on one line; roff sees to it by turning line ends into blanks.
void tagged(std::string& page, std::string_view tag, std::string_view text)
{
    page += ".TP\n.B " + roff(tag, true) + "\n" + roff(text) + "\n";
}

// The result is already escaped and must not go through roff again, which would make its
// backslashes print. The value is in italics, and \fP goes back to the font before it, the bold of
// the .B line. A letter t and a name --threads give "\-t, \-\-threads".
std::string optionTag(const Option& option)
{
    std::string tag;
    if (option.letter != '\0')
        tag = "\\-" + std::string(1, option.letter) + ", ";
    tag += roff(option.name, true);
    if (!option.value.empty())
        tag += " \\fI" + roff(option.value, true) + "\\fP";
    return tag;
}

constexpr std::string_view kExamples[][2] = {
    {"velorin-cli cycle 3 789", "la fiche du cycle, comme la fenêtre l'écrit"},
    {"velorin-cli cycle 3 789 --format json", "la même chose en une ligne JSON"},
    {"seq 2 100 | velorin-cli cycle 3 - --format tsv --members none", "une table de 99 lignes"},
    {"velorin-cli recensement 1-10 --format tsv -o cycles.tsv", "les cycles de T_1 à T_10, écrits en entier ou pas du tout"},
    {"velorin-cli narcissistic 1-39 -t 4 --time", "les 89 nombres narcissiques sur 4 fils, et le temps de calcul"},
};

} // namespace

std::string manualPage()
{
    std::string page = ".\\\" velorin-cli(1), made from the command table of velorin-cli.\n";
    page += ".TH VELORIN\\-CLI 1 \"\" \"velorin\\-cli " VELORIN_VERSION "\" \"" + roff("Commandes de l'utilisateur") + "\"\n";
    // French words cut by English hyphenation patterns read badly: no hyphenation.
    page += ".nh\n";
    // The form "name \- description" is what whatis and apropos take from a page.
    page += ".SH NOM\nvelorin\\-cli \\- " + roff("les transformations selvanes T_k en ligne de commande") + "\n";
    page += ".SH SYNOPSIS\n.B velorin\\-cli\n.I COMMANDE ARGUMENTS\n.RI [ OPTIONS ]\n.br\n.B velorin\\-cli help\n.RI [ COMMANDE ]\n";
    page += ".SH DESCRIPTION\n";
    paragraphs(page, programLead());
    page += ".SH COMMANDES\n";
    for (const Command& command : commandTable()) {
        page += ".SS \"" + roff(synopsis(command), true) + "\"\n";
        page += roff(command.summary) + ".\n";
        if (!command.aliases.empty()) {
            page += ".br\nAussi :";
            for (std::size_t i = 0; i < command.aliases.size(); ++i)
                page += (i == 0 ? " \\fB" : ", \\fB") + roff(command.aliases[i], true) + "\\fP";
            page += "\n";
        }
        paragraphs(page, command.details);
        if (!command.arguments.empty()) {
            // Each .RS needs its .RE: without it, everything after would stay indented, one step
            // deeper for each command.
            page += ".PP\nArguments :\n.RS\n";
            for (const HelpItem& argument : command.arguments)
                tagged(page, argument.name, argument.help);
            page += ".RE\n";
        }
        if (!command.options.empty()) {
            page += ".PP\n" + roff("Options propres à la commande :") + "\n.RS\n";
            for (const OptionId id : command.options)
                page += ".TP\n.B " + optionTag(optionOf(id)) + "\n" + roff(optionOf(id).help) + "\n";
            page += ".RE\n";
        }
        page += ".PP\nColonnes des formats json et tsv :\n.RS\n";
        for (const Column& column : command.columns)
            tagged(page, column.name, std::string(kindText(column.kind)) + " : " + std::string(column.help));
        page += ".RE\n";
    }
    page += ".SH OPTIONS\n";
    for (const Option& option : optionTable()) {
        std::string help(option.help);
        // Adds the same list of command names as optionHelp does, before the call to roff, so that
        // it is escaped with the rest.
        if (!option.common) {
            help += " (";
            bool first = true;
            for (const Command& command : commandTable()) {
                if (std::find(command.options.begin(), command.options.end(), option.id) != command.options.end()) {
                    help += (first ? "" : ", ") + std::string(command.name);
                    first = false;
                }
            }
            help += ")";
        }
        page += ".TP\n.B " + optionTag(option) + "\n" + roff(help) + "\n";
    }
    page += ".TP\n.B \\-\\-\n" + roff("la fin des options : les mots qui suivent sont des arguments") + "\n";
    page += ".SH ARGUMENTS\n";
    for (const HelpItem& argument : commonArguments())
        tagged(page, argument.name, argument.help);
    page += ".PP\n" + roff("Un argument qui commence par « - » suivi d'un chiffre est un nombre, pas une option ; « - » seul est l'entrée standard.") + "\n";
    for (const HelpSection& section : programSections()) {
        page += ".SH " + roff(upper(section.title)) + "\n";
        paragraphs(page, section.text);
    }
    page += ".SH EXEMPLES\n";
    for (const auto& example : kExamples) {
        // .nf keeps the command on one line as it is typed, and the literal form gives it real
        // minus signs, so that it can be copied into a shell.
        page += ".PP\n" + roff(example[1]) + " :\n.RS\n.nf\n" + roff(example[0], true) + "\n.fi\n.RE\n";
    }
    page += ".SH AUTEURS\n" + roff(copyrightText(kAboutAuthorship)) + "\n";
    return page;
}

std::string bashCompletion()
{
    std::string names;
    for (const Command& command : commandTable()) {
        names += (names.empty() ? "" : " ") + std::string(command.name);
        for (const std::string_view alias : command.aliases)
            names += " " + std::string(alias);
    }
    // The script looks at the word before the cursor first, because an option's value can come
    // anywhere, and only then at the command in the first word. The values of --format and
    // --members are written out here, not read from the option table, so a new one must be added
    // by hand. COMPREPLY starts empty: a branch that returns without filling it offers nothing.
    std::string script = "# bash completion for velorin-cli, made from its command table.\n"
                         "_velorin_cli()\n"
                         "{\n"
                         "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
                         "    local commands=\"" + names + "\"\n"
                         "    COMPREPLY=()\n"
                         "    case $prev in\n"
                         "    --format) COMPREPLY=($(compgen -W 'text json tsv' -- \"$cur\")); return ;;\n"
                         "    --members) COMPREPLY=($(compgen -W 'all none' -- \"$cur\")); return ;;\n"
                         "    -o|--output) COMPREPLY=($(compgen -f -- \"$cur\")); return ;;\n"
                         "    -t|--threads|--steps) return ;;\n"
                         "    esac\n"
                         "    if [[ $COMP_CWORD -eq 1 ]]; then\n"
                         "        COMPREPLY=($(compgen -W \"$commands help --help --version\" -- \"$cur\"))\n"
                         "        return\n"
                         "    fi\n"
                         "    local options\n"
                         "    case ${COMP_WORDS[1]} in\n"
                         "    help) [[ $COMP_CWORD -eq 2 ]] && COMPREPLY=($(compgen -W \"$commands\" -- \"$cur\")); return ;;\n";
    for (const Command& command : commandTable()) {
        // A command and its aliases share one branch, "name|alias)", which only sets the options
        // that the last test of the script offers.
        std::string pattern(command.name);
        for (const std::string_view alias : command.aliases)
            pattern += "|" + std::string(alias);
        std::string options;
        for (const Option* option : optionsOf(command)) {
            if (option->letter != '\0')
                options += std::string(options.empty() ? "" : " ") + "-" + option->letter;
            options += (options.empty() ? "" : " ") + std::string(option->name);
        }
        script += "    " + pattern + ") options='" + options + "' ;;\n";
    }
    // A first word that is no known command ends the completion. Otherwise options are offered
    // only once the word starts with a dash, so nothing is proposed for plain arguments.
    script += "    *) return ;;\n"
              "    esac\n"
              "    [[ $cur == -* ]] && COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
              "}\n"
              "complete -F _velorin_cli velorin-cli\n";
    return script;
}

} // namespace velorin::cli
