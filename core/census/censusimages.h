#pragma once

#include <cstdint>
#include <functional>

#include "census/censusbits.h"
#include "census/censusmap.h"

namespace velorin::detail {

// Sets in `images`, a bit per rank, the bit of the multiset of T_k(m) for every multiset m of
// the map's places but the all-zero one: every multiset that is an image, and only those.
// `advance` is called, from one task at a time or from several, with the number of multisets
// each block of the enumeration took.
void markImages(const CensusMap& map, CensusBits& images, unsigned threads,
                const std::function<void(std::uint64_t)>& advance);

} // namespace velorin::detail
