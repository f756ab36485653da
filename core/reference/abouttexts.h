#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velorin {

// What the About box shows. The dialog only puts these texts where they belong.
inline constexpr std::string_view kAboutTitle = "À propos";
inline constexpr std::string_view kAboutApplication = "NOMBRES NARCISSIQUES PARFAITS";
inline constexpr std::string_view kAboutHeading = "Itérations sur les entiers: TRANSFORMATIONS SELVANES.";
// The years of the work and its author, as in the main window's caption.
inline constexpr std::string_view kAboutAuthorship = "2006-2007 Orvalen";

// What the labels show between the box's load and the first write to each.
inline constexpr std::string_view kApplicationPlaceholder = "- Application -";
inline constexpr std::string_view kHeadingPlaceholder = "- Heading -";
inline constexpr std::string_view kCopyrightPlaceholder = "- Copyright -";

inline constexpr std::string_view kAboutSelvaneLink = "La page des transformations selvanes sur les entiers (site KALDOR)";
inline constexpr std::string_view kAboutSystDynLink = "La page des systèmes dynamiques (site KALDOR)";
inline constexpr std::string_view kAboutClose = "Fermer";

// The copyright label's text: "Copyright © " and the given authorship.
std::string copyrightText(std::string_view authorship);

// One coordinate of a box centred on the screen, in twips: the difference of the two sizes to
// the nearest whole twip, halved with truncation toward zero (negative when the box is larger).
std::int64_t centredEdge(double screenTwips, double boxTwips);

} // namespace velorin
