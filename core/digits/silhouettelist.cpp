#include "digits/silhouettelist.h"

#include <set>

#include "common/codepage.h"
#include "common/datafile.h"
#include "common/texts.h"
#include "common/window.h"
#include "digits/digitcount.h"

namespace velorin {
namespace {

constexpr const char* kListTitle =
    "Compter sous les Transformations selvanes de 1 à 9999 (suite et totalité dans la fenêtre d'édition)";

int powerOfTen(int exponent)
{
    int value = 1;
    while (exponent-- > 0)
        value *= 10;
    return value;
}

// The number of nonzero digits that a silhouette counts.
int silhouetteSize(const std::string& number)
{
    int size = 0;
    for (char digit = '1'; digit <= '9'; ++digit)
        size += NbchifK(number, std::string_view(&digit, 1));
    return size;
}

} // namespace

std::string listFileName(int digits)
{
    return "Listenbre" + std::to_string(digits) + ".txt";
}

std::string silhouetteListLine(int digits)
{
    // Counting up from 1, a silhouette is new exactly when no smaller number had it; the numbers
    // with zeros repeat silhouettes of shorter numbers, so every entry in the range has `digits`
    // nonzero digits, never decreasing.
    std::set<std::string> seen;
    std::string line;
    for (int n = 1; n < powerOfTen(digits); ++n) {
        const std::string number = std::to_string(n);
        const bool isNew = seen.insert(Sil(number)).second;
        if (isNew && n >= powerOfTen(digits - 1) && silhouetteSize(number) == digits)
            line += number + ";";
    }
    return line;
}

std::string listFileBytes(int digits)
{
    std::string text = "Silhouettes des nombres de " + std::to_string(digits)
                     + " chiffres : pour chacune, le premier nombre qui l'a en comptant à partir de "
                     + std::to_string(powerOfTen(digits - 1)) + " (chiffres de 1 à 9, jamais décroissants), suivi de \";\".";
    text += kCrLf;
    text += silhouetteListLine(digits);
    text += kCrLf;
    return toCp1252(text);
}

void listeDesSilhouettes(Window& window, const std::filesystem::path& appFolder, std::uintmax_t maxDataFileBytes)
{
    std::string lastLines[3];
    for (int digits = 2; digits <= 4; ++digits) {
        const std::filesystem::path file = appFolder / listFileName(digits);
        // Only the last line is read, from the file's end, so a list file of any size costs the
        // time and memory of that line.
        const LastLine read = readLastLine(file, maxDataFileBytes);
        if (read.error) {
            window.show({kListTitle, read.tooLarge ? tooLargeFileText(file, maxDataFileBytes)
                                                   : unreadableFileText(file, *read.error)});
            return;
        }
        lastLines[digits - 2] = read.line;
    }
    std::string list = "1;2;3;4;5;6;7;8;9;" + lastLines[0];
    list += kCrLf;
    list += lastLines[1];
    list += kCrLf;
    list += lastLines[2];
    window.show({kListTitle, list});
    window.setPane(list);
}

} // namespace velorin
