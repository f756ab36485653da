#include "commandline.h"

#include <algorithm>

#include "arith/refusal.h"

namespace velorin::cli {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool takesValue(std::string_view option)
{
    return option == kStepsOption || option == kThreadsOption || option == kPartOption;
}

} // namespace

bool isOption(std::string_view word)
{
    return word.size() >= 2 && word[0] == '-' && !isDigit(word[1]);
}

CommandLine splitCommandLine(std::string_view command, std::span<const std::string> words,
                             std::span<const HelpItem> accepted)
{
    CommandLine line;
    for (const std::string& word : words) {
        if (word == "--")
            break;
        if (word == "--help") {
            line.help = true;
            return line;
        }
    }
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
        const std::size_t equals = word.find('=');
        const std::string name = word.substr(0, equals);
        if (!takesValue(name))
            throw UsageError("option inconnue " + quotedText(word) + ".");
        if (std::none_of(accepted.begin(), accepted.end(), [&](const HelpItem& option) { return option.name == name; }))
            throw UsageError("la commande " + std::string(command) + " ne prend pas l'option " + name + ".");
        if (equals != std::string::npos) {
            line.options[name] = word.substr(equals + 1);
        } else if (i + 1 < words.size()) {
            line.options[name] = words[++i];
        } else {
            throw UsageError("l'option " + name + " attend une valeur : " + name + " N.");
        }
    }
    return line;
}

std::uint64_t positiveInteger(std::string_view text, std::uint64_t highest, std::string_view what)
{
    const bool digits = !text.empty() && std::all_of(text.begin(), text.end(), isDigit);
    const std::size_t first = text.find_first_not_of('0');
    if (!digits || first == std::string_view::npos)
        throw UsageError(std::string(what) + " " + quotedText(text) + " n'est pas un entier décimal positif (1, 2, 3…).");
    const std::string_view significant = text.substr(first);
    const std::string limit = std::to_string(highest);
    if (significant.size() > limit.size() || (significant.size() == limit.size() && significant > limit))
        throw UsageError(std::string(what) + " " + quotedText(text) + " est trop grand : au plus " + limit + ".");
    std::uint64_t value = 0;
    for (const char c : significant)
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    return value;
}

} // namespace velorin::cli
