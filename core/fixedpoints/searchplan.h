#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velorin {

// What a fixed-point search needs to know of the power: the whole power that T_k uses, the
// number of nines put before every candidate, and the last enumeration size.
struct SearchPlan {
    std::int32_t k = 0;
    std::int32_t prefixLength = 0;
    int lastSize = 12;
};

// How the search command answers a power field, once the user has said Yes.
struct FixedPointRequest {
    enum class Kind {
        Refused,      // text: the French reason; no search, nothing written
        Trivial,      // k = 1: every number from 1 to 9
        NoFixedPoint, // one of the powers answered "Pas de point fixe"
        Search,
    };
    Kind kind = Kind::Refused;
    SearchPlan plan;
    std::string refusal;
};

// The nine prefix for a power read as a double: 41 for k = 57, k - 12 rounded half to even
// above 12, none otherwise (12.5 gives 0, 13.5 gives 2).
std::int32_t ninePrefixLength(double k);

// L(k): 3 for k = 3, k + 1 for k = 4 to 10, 12 for every other value (fractions included).
int lastSize(double k);

// The powers for which the search reports no fixed point without looking: 2, 12, 13, 15, 18, 22,
// 26, 28, 30, 36 (exact values; 2.5 is not one of them).
bool isPowerWithoutFixedPoint(double k);

// Reads the power field. Refused: not a number, a power that T_k cannot take (outside the 32-bit
// range or above 34338), or a nine prefix that would make the longest candidate, nines included,
// longer than the 32767 digits that T_k takes.
FixedPointRequest fixedPointRequest(std::string_view powerText);

} // namespace velorin
