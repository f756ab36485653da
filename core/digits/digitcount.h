#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/utf8.h"

// Digit counts and silhouettes of a field text. Texts are UTF-8 and are taken character by
// character (code point by code point), so "é" is one character, not two bytes. Counts are signed
// 16-bit, as positions in a text are: a text of more than kMaxDigits (32767) characters is outside
// what these functions count, and the commands refuse it first with tooManyCharacters().
namespace velorin {

// The French refusal of a p longer than 32767 characters, or nothing when p can be counted.
std::optional<std::string> tooManyCharacters(std::string_view p);

// How many characters of ent are the one character stN. A stN of more or fewer than one
// character matches nothing (0).
std::int16_t NbchifK(std::string_view ent, std::string_view stN);

// "(" the counts of 9, 8, … 1, 0 separated by ", " ")": "789" gives "(1, 1, 1, 0, 0, 0, 0, 0, 0, 0)".
std::string Nbchif(std::string_view ent);

// True when ent has exactly 40 characters, at least seven of them the digit 9.
bool Test40et7x9(std::string_view ent);

// The silhouette: "(" the counts of 9, 8, … 1 separated by ", " ")"; zeros and every character
// that is not a digit 1 to 9 are left out, so "" and "0" give nine zeros.
std::string Sil(std::string_view ent);

} // namespace velorin
