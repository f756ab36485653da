#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "census/censusbits.h"
#include "census/censusmap.h"
#include "census/censussum.h"

namespace velorin::detail {

// Follows the map from every multiset marked in `images`, the images of all multisets (which
// the map takes into themselves), and returns a member, a value of T_k, of every cycle: each
// cycle at least once, some maybe more than once, in no fixed order. Clears the bits of
// `images` on the way. `advance` is called with the number of ranks each block of the scan
// covered.
std::vector<CensusSum> cycleMembers(const CensusMap& map, CensusBits& images, unsigned threads,
                                    const std::function<void(std::uint64_t)>& advance);

} // namespace velorin::detail
