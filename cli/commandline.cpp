/*
 * Turns a command's words into option values and plain arguments, driven by one constant table of
 * options. helpOrVersion can scan the words first, without judging the rest; splitCommandLine then
 * sorts them, looks each option up in the table and throws UsageError at the first word it can't
 * accept. Values stay text at that stage: CommandLine::value hands them out, and positiveInteger
 * checks and converts those that must be numbers. optionTable, optionOf and optionSynopsis read
 * the same table, so a new row reaches both parsing and descriptions.
 */
#include "commandline.h"

#include <algorithm>
#include <array>

#include "arith/refusal.h"

namespace velorin::cli {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// In a row, '\0' means no short letter, and an empty value name means that the option takes no
// value, which splitCommandLine relies on. The last field marks the options that every command
// accepts; the others must be in the command's own list.
constexpr std::array kOptions{
    Option{OptionId::Help, "--help", 'h', "", "cette aide ; velorin-cli COMMANDE --help ou velorin-cli help COMMANDE : l'aide d'une commande", true},
    Option{OptionId::Version, "--version", '\0', "", "la version du programme et ses auteurs", true},
    Option{OptionId::Format, "--format", '\0', "FORMAT",
           "la forme des résultats : text (par défaut, le texte de la fenêtre), json (une ligne JSON par résultat) "
           "ou tsv (une ligne d'en-tête, puis une ligne par résultat, les colonnes séparées par des tabulations)",
           true},
    Option{OptionId::Output, "--output", 'o', "FICHIER",
           "écrit les résultats dans FICHIER, qui n'est remplacé qu'une fois le résultat écrit en entier : en cas "
           "d'échec, FICHIER reste tel qu'il était",
           true},
    Option{OptionId::Time, "--time", '\0', "", "écrit le temps de calcul sur la sortie d'erreur après le résultat", true},
    Option{OptionId::Progress, "--progress", '\0', "",
           "affiche la progression d'un long calcul même si la sortie d'erreur n'est pas un terminal (une ligne de "
           "temps en temps)",
           true},
    Option{OptionId::NoProgress, "--no-progress", '\0', "", "n'affiche jamais de barre de progression", true},
    Option{OptionId::Quiet, "--quiet", 'q', "", "comme --no-progress", true},
    Option{OptionId::Threads, "--threads", 't', "N",
           "le nombre de fils de calcul, un entier positif ; par défaut, et au plus, le nombre de cœurs dont le "
           "programme dispose (une demande plus grande est ramenée à ce nombre, ce que --time signale) ; -t 1 "
           "calcule sur un seul fil, avec le même résultat",
           false},
    Option{OptionId::Memory, "--memory", '\0', "OCTETS",
           "la mémoire permise au recensement, en octets (par défaut : la moitié de la mémoire disponible) ; "
           "au-delà, sa table des marques est prise par tranches, une passe chacune",
           false},
    Option{OptionId::Part, "--part", '\0', "I/M",
           "la part I des M parts fixes et disjointes de la recherche (1 ≤ I ≤ M ≤ 1000000), pour la répartir "
           "entre plusieurs machines ; les sorties des M parts, réunies par « sort -n -u », donnent la liste entière",
           false},
    Option{OptionId::Steps, "--steps", '\0', "N", "le nombre d'étapes au plus, de 1 à 10000000 (1000000 par défaut)", false},
    Option{OptionId::Members, "--members", '\0', "all|none",
           "none : les formats json et tsv omettent la colonne members, pour résumer un long cycle en une ligne "
           "courte ; all (par défaut) : les membres y sont",
           false},
};

// Expects a bare name: splitCommandLine first cuts "--format=json" to "--format" and "-t4" to
// "-t". The pointer leads into the constant table, so it stays valid.
const Option* findOption(std::string_view word)
{
    for (const Option& option : kOptions) {
        if (word == option.name || (option.letter != '\0' && word.size() == 2 && word[1] == option.letter))
            return &option;
    }
    return nullptr;
}

} // namespace

std::span<const Option> optionTable()
{
    return kOptions;
}

// The id must have a row in kOptions, since the search result is dereferenced directly.
const Option& optionOf(OptionId id)
{
    return *std::find_if(kOptions.begin(), kOptions.end(), [&](const Option& option) { return option.id == id; });
}

// Gives for example "-o, --output FICHIER", or just "--time" for an option with neither letter nor
// value.
std::string optionSynopsis(const Option& option)
{
    std::string text;
    if (option.letter != '\0')
        text = std::string("-") + option.letter + ", ";
    text += option.name;
    if (!option.value.empty())
        text += " " + std::string(option.value);
    return text;
}

// nullptr means the option was not given; a given option without a value yields a pointer to an
// empty string. The pointer belongs to this CommandLine's map.
const std::string* CommandLine::value(OptionId id) const
{
    const auto found = options.find(id);
    return found == options.end() ? nullptr : &found->second;
}

// A lone "-" and negative numbers such as "-5" count as arguments. "--" counts as an option here,
// so splitCommandLine has to test for it separately.
bool isOption(std::string_view word)
{
    return word.size() >= 2 && word[0] == '-' && !isDigit(word[1]);
}

const Option* helpOrVersion(std::span<const std::string> words)
{
    for (const std::string& word : words) {
        if (word == "--")
            break;
        if (const Option* option = findOption(word); option && (option->id == OptionId::Help || option->id == OptionId::Version))
            return option;
    }
    return nullptr;
}

// An option given twice keeps its last value.
CommandLine splitCommandLine(std::string_view command, std::span<const std::string> words, std::span<const OptionId> own)
{
    CommandLine line;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (optionsEnded || !isOption(word)) {
            line.arguments.push_back(word);
            continue;
        }
        if (word == "--") {
            optionsEnded = true;
            continue;
        }
        // "--name=value", "--name", "-x", "-xVALUE".
        const bool letter = word[1] != '-';
        const std::size_t equals = letter ? std::string::npos : word.find('=');
        // "--format=json" has its '=' at index 8, giving the name "--format" and the value "json";
        // without '=', npos keeps the whole word.
        const std::string name = letter ? word.substr(0, 2) : word.substr(0, equals);
        const Option* option = findOption(name);
        // Letters can't be grouped: "-qh" is refused because -q takes no value.
        if (!option || (letter && word.size() > 2 && option->value.empty()))
            throw UsageError("option inconnue " + quotedText(word) + ".");
        if (!option->common && std::find(own.begin(), own.end(), option->id) == own.end())
            throw UsageError("la commande " + std::string(command) + " ne prend pas l'option " + std::string(option->name) + ".");
        if (option->value.empty()) {
            if (equals != std::string::npos)
                throw UsageError("l'option " + std::string(option->name) + " ne prend pas de valeur.");
            // The empty entry itself records that the option was given.
            line.options[option->id].clear();
        } else if (letter && word.size() > 2) {
            line.options[option->id] = word.substr(2);
        } else if (equals != std::string::npos) {
            line.options[option->id] = word.substr(equals + 1);
        } else if (i + 1 < words.size()) {
            // The next word is taken whatever it looks like, even with a leading dash; advancing i
            // keeps it from being read again as an option or argument.
            line.options[option->id] = words[++i];
        } else {
            throw UsageError("l'option " + name + " attend une valeur : " + name + " " + std::string(option->value) + ".");
        }
    }
    return line;
}

std::uint64_t positiveInteger(std::string_view text, std::uint64_t highest, std::string_view what)
{
    const bool digits = !text.empty() && std::all_of(text.begin(), text.end(), isDigit);
    const std::size_t first = text.find_first_not_of('0');
    // Zero in any length, such as "000", has no significant digit and is refused here, before
    // substr could throw on npos.
    if (!digits || first == std::string_view::npos)
        throw UsageError(std::string(what) + " " + quotedText(text) + " n'est pas un entier décimal positif (1, 2, 3…).");
    const std::string_view significant = text.substr(first);
    const std::string limit = std::to_string(highest);
    // Comparing as text before converting rules out overflow. Without leading zeros, more digits
    // means a larger number, and equal lengths compare in numeric order: for a limit of 1000000,
    // "1000001" is refused and "999999" passes.
    if (significant.size() > limit.size() || (significant.size() == limit.size() && significant > limit))
        throw UsageError(std::string(what) + " " + quotedText(text) + " est trop grand : au plus " + limit + ".");
    std::uint64_t value = 0;
    for (const char c : significant)
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    return value;
}

} // namespace velorin::cli
