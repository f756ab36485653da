#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "common/datafile.h"

namespace velorin {

class Window;

// The list files that accompany the program, for numbers of 2, 3 and 4 digits:
// "Listenbre2.txt", "Listenbre3.txt", "Listenbre4.txt".
std::string listFileName(int digits);

// The silhouettes of the numbers of `digits` digits (2 to 4) that have no fewer nonzero digits,
// each written as the first number that has it when counting up from 10^(digits-1), followed by
// ";": "11;12;…;19;22;…;99;" for 2 digits (45 entries), then 165 and 495 entries.
std::string silhouetteListLine(int digits);

// The whole content of a list file, as written to disk: a first line in French saying what the
// file holds, then the list line, each ended by CR LF, in Windows-1252.
std::string listFileBytes(int digits);

// "Liste des silhouettes de 1 à 9999": "1;2;3;4;5;6;7;8;9;" followed by the last lines of the
// three list files, separated by CR LF, in a box and in the pane. A list file that cannot be read,
// or whose last line holds more than maxDataFileBytes, is named in a box, and nothing else changes.
void listeDesSilhouettes(Window& window, const std::filesystem::path& appFolder,
                         std::uintmax_t maxDataFileBytes = kMaxDataFileBytes);

} // namespace velorin
