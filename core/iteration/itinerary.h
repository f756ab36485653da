#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "arith/refusal.h"
#include "common/window.h"

namespace velorin {

// An itinerary's message, or why T_k could not go on (startRefused: x0 itself was refused).
struct ItineraryResult {
    std::string text;
    Refusal refusal;
    bool startRefused = false;
};

// The values that an itinerary lists, as data: T_K(x0) first, up to `count` of them, and how the
// list ends. A fixed x0 lists itself alone (FixedStart); a fixed point is listed once (FixedPoint);
// Return ends on x0 itself. maximum is the largest of x0 and every image computed, the last one
// included. On a refusal the list holds what came before it.
struct ItineraryPath {
    enum class End { FixedStart, FixedPoint, Return, Count };
    std::vector<std::string> iterates;
    std::string maximum;
    End end = End::Count;
    Refusal refusal;
    bool startRefused = false;
};
ItineraryPath itineraryPath(const std::string& x0, std::string_view powerText, std::int32_t count);

// "ITINERAIRE (ordre N) du point  " (two blanks at the end).
std::string itineraryHeading(std::int32_t count);

// The message of the itinerary of x0 under T_k for the power text: up to `count` iterates, ending
// at a fixed point (listed once), at the return to x0, or after the count-th iterate with "...)",
// the count test coming before the return test. A fixed x0 gives its own line and no maximum.
ItineraryResult itineraryText(const std::string& x0, std::string_view powerText, std::int32_t count);

// Command2 ("100  itérés  de:") and Command7 ("50  itérés de:"): the itinerary of elem in one box
// under the power title, or the refusal in that box; nothing else changes.
void itineraire(Window& window, std::int32_t count);
inline void itineraire100(Window& window) { itineraire(window, 100); }
inline void itineraire50(Window& window) { itineraire(window, 50); }

} // namespace velorin
