#pragma once

#include <cstdint>
#include <string>

namespace velorin {

class Window;

// The number of silhouettes of m digits, for m = 1 to 23: C(m + 8, 8), the ways to choose m
// digits from 1 to 9 with repetition (9 for m = 1, 45 for 2, … 7888725 for 23); 0 for any other m.
std::int32_t Cpteboucle(std::int16_t m);

// The number of numbers of k digits as text: "9" followed by `zeros` zeros ("9" for zeros <= 0).
std::string boundText(std::int32_t zeros);

// "Nombre de silhouettes à  k chiffres": the count for the power field's k, compared with the
// number of k-digit numbers. The field's value is rounded half to even twice: k - 1 for the
// bound's zeros, k for the table (3.5 gives the bound 900 and the count at 4). A field that is
// not a number, or whose k lies outside the signed 16-bit range, is refused before any text is
// built.
void nombreDeSilhouettes(Window& window);

} // namespace velorin
