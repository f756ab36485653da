#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "census/censusbits.h"
#include "census/censusmap.h"

namespace velorin::detail {

// Follows the map from every multiset marked in `images`, the images of all multisets that lie in
// `slice` (the map takes the images into themselves), and returns a member, a value of T_k, of
// every cycle with a member in the slice and none in the slices before it: each such cycle at
// least once, some maybe more than once, maybe others too, in no fixed order. The images of the
// ranks before the slice must be done, their walks ended with their cycles found; `known` holds,
// sorted, ranks of members of cycles already found, among them every one found after the slice.
// Clears the bits of `images` on the way. `advance` is called with the number of ranks each block
// of the scan covered.
template <typename Shape>
std::vector<typename Shape::Sum> cycleMembers(const CensusMap<Shape>& map, CensusBits& images,
                                              RankSlice<typename Shape::Rank> slice,
                                              const std::vector<typename Shape::Rank>& known, unsigned threads,
                                              const std::function<void(std::uint64_t)>& advance);

} // namespace velorin::detail
