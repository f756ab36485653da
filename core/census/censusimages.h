#pragma once

#include <cstdint>
#include <functional>

#include "census/censusbits.h"
#include "census/censusmap.h"

namespace velorin::detail {

// Sets in `images`, a bit per rank of `slice`, the bit of the multiset of T_k(m) for every
// multiset m of the map's places but the all-zero one whose image lies in the slice: every
// multiset of the slice that is an image, and only those. `advance` is called, from one task at a
// time or from several, with the number of multisets each block of the enumeration took.
template <typename Shape>
void markImages(const CensusMap<Shape>& map, CensusBits& images, RankSlice<typename Shape::Rank> slice,
                unsigned threads, const std::function<void(std::uint64_t)>& advance);

} // namespace velorin::detail
