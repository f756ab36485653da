#pragma once

#include <cstdint>
#include <string>

#include "common/window.h"

namespace velorin {

// The elapsed-time text: days, hours, minutes and seconds, each part present only when it is not
// zero (seconds always, unless the count is negative), separated by three blanks that are always
// there: 65 gives "  1 Minute(s) 5 Seconde(s)", a negative count three blanks alone.
std::string ConvertirSecondes(std::int32_t seconds);

// Whole seconds from start to end, clamped to the signed 32-bit range.
std::int32_t elapsedSeconds(const Stamp& start, const Stamp& end);

// The box that long commands show when their result is ready: "Temps de calcul: " and the
// elapsed time, under "Début du calcul: " and the start stamp.
Message timingBox(const Stamp& start, const Stamp& end);

} // namespace velorin
