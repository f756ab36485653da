#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/datafile.h"

namespace velorin {

class Window;

// A data file's lines as they are shown: each followed by CR LF, the last one included; no
// lines give "".
std::string shownText(const std::vector<std::string>& lines);

// "Tous les nombres narcissiques parfaits (k=1 à k=39)": the three data files "amstrong.txt",
// "amstrong2.txt" and "amstrong3.txt" of the application folder in turn, each read whole and
// closed before its box, with a Oui/Non question between them. The first file's text replaces
// the pane whatever the answer. A file that cannot be read is named in a box, and the command
// stops there (before the pane, when it is the first); so is a file whose shown text would hold
// more than maxDataFileBytes, too large to be shown without freezing the window. The files are
// only read.
void tousLesNarcissiques(Window& window, const std::filesystem::path& appFolder,
                         std::uintmax_t maxDataFileBytes = kMaxDataFileBytes);

} // namespace velorin
