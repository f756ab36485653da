/*
 * Shows three text files in a row, each in its own box. For each entry of kParts the command reads
 * the file, joins its lines with shownText, shows the result, and only then sees to the pane and
 * to the answer. A failed read or a Non leaves the loop at once, so whatever was shown before it
 * stands.
 */
#include "reference/fulltable.h"

#include <array>
#include <string_view>

#include "common/datafile.h"
#include "common/window.h"

namespace velorin {
namespace {

struct TablePart {
    const char* file;
    std::string_view title;
    Buttons buttons;
};

// The order matters: index 0 is the part whose text goes to the pane, and the last part has only
// Ok, as nothing follows it to ask about.
constexpr std::array<TablePart, 3> kParts = {{
    {"amstrong.txt", "Tous les nombres de Amstrong ou nombres narcissiques parfaits. Suite pour k >23?", Buttons::YesNo},
    {"amstrong2.txt", "Liste des nombres de Amstrong de k=24 à k=36. Suite et fin?", Buttons::YesNo},
    {"amstrong3.txt", "Liste des derniers nombres de Amstrong à partir de k=37.", Buttons::Ok},
}};

constexpr std::string_view kRefusalTitle = "Tous les nombres narcissiques parfaits (k=1 à k=39)";

} // namespace

std::string shownText(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

void tousLesNarcissiques(Window& window, const std::filesystem::path& appFolder, std::uintmax_t maxDataFileBytes)
{
    for (std::size_t i = 0; i < kParts.size(); ++i) {
        const TablePart& part = kParts[i];
        const std::filesystem::path file = appFolder / part.file;
        // readLines closes the file before it returns, so none stays open behind the box.
        const TextLines lines = readLines(file, maxDataFileBytes);
        if (lines.error) {
            // Beyond the limit the box and the pane would freeze the window for long: refused, named.
            window.show({std::string(kRefusalTitle), lines.tooLarge ? tooLargeFileText(file, maxDataFileBytes)
                                                                     : unreadableFileText(file, *lines.error)});
            return;
        }
        const std::string text = shownText(lines.lines);
        const Answer answer = window.show({std::string(part.title), text, part.buttons});
        // This comes after the box has returned its answer but before that answer is tested, so a
        // Non to the first question still fills the pane.
        if (i == 0)
            window.setPane(text);
        if (answer == Answer::No)
            return;
    }
}

} // namespace velorin
