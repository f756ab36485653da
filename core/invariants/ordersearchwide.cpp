// The invariant search in sums of above 12 limbs, in a few steps up to the largest power accepted: a search in a width above the one it needs is as exact, only slower.
#include "invariants/ordersearch.h"

namespace velorin::detail {

std::unique_ptr<OrderSearch> wideOrderSearch(std::size_t width, int k)
{
    return searchOfWidth<16, 24, 32, 48, 64>(width, k);
}

} // namespace velorin::detail
