#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "arith/refusal.h"
#include "common/window.h"

namespace velorin {

// The listing of the first `steps` iterates of p, each after one blank, or why T_k stopped
// (startRefused: p itself was refused).
struct ListingResult {
    std::string text;
    Refusal refusal;
    bool startRefused = false;
};
ListingResult iterationListing(const std::string& p, std::string_view powerText, std::int32_t steps = 1000);

// Command6 ("Itération de p (1000)"): "Je calcule ..." in the pane, then the 1000 iterates of p
// (of 789 after a message when the p field is empty, which stays empty). A refusal gets a box
// under the power title and leaves "Je calcule ..." in the pane.
void iterationDeP(Window& window);

} // namespace velorin
