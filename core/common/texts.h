#pragma once

#include <string>
#include <string_view>

namespace velorin {

inline constexpr std::string_view kCrLf = "\r\n";

// The caption of the main window; it never changes while the program runs.
inline constexpr std::string_view kCaption =
    "Transformations selvanes. Nombres narcissiques parfaits (Orvalen)  2006-2007";

// The title that several commands give their boxes: the caption, " Puissance k= " and the
// power field's text exactly as typed (an empty field leaves the title ending on "k= ").
std::string powerTitle(std::string_view powerText);

} // namespace velorin
