#include "common/charttexts.h"


namespace velorin {
namespace {

// A file name whole: the user chose it and must recognise it.
std::string quoted(std::string_view fileName)
{
    return "« " + std::string(fileName) + " »";
}

} // namespace

std::string unknownImageTypeText(std::string_view fileName)
{
    return "Le graphique est exporté en PNG ou en SVG : le nom " + quoted(fileName) + " doit finir par .png ou .svg.";
}

std::string imageNotWrittenText(std::string_view fileName)
{
    return "Le graphique n'a pas pu être écrit dans " + quoted(fileName) + ".";
}

std::string imageWrittenText(std::string_view fileName)
{
    return "Graphique enregistré dans " + quoted(fileName) + ".";
}

} // namespace velorin
