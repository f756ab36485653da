// The texts of the window's chart windows that neither chart owns.
#pragma once

#include <string>
#include <string_view>

namespace velorin {

inline constexpr std::string_view kChartComputing = "Calcul en cours…";
inline constexpr std::string_view kChartCancelled = "Calcul annulé.";
inline constexpr std::string_view kChartDataCopied = "Données copiées dans le presse-papiers.";
inline constexpr std::string_view kChartExportTitle = "Exporter le graphique";
inline constexpr std::string_view kChartExportFilters = "Image PNG (*.png);;Dessin SVG (*.svg)";

// "Le graphique est exporté en PNG ou en SVG : le nom « dessin.jpg » doit finir par .png ou .svg."
std::string unknownImageTypeText(std::string_view fileName);
// "Le graphique n'a pas pu être écrit dans « /tmp/x.png »."
std::string imageNotWrittenText(std::string_view fileName);
// "Graphique enregistré dans « /tmp/x.png »."
std::string imageWrittenText(std::string_view fileName);

} // namespace velorin
