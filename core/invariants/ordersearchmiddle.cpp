// The invariant search in sums of 7 to 12 limbs (up to 216 digits, k = 220 or so).
#include "invariants/ordersearch.h"

namespace velorin::detail {

std::unique_ptr<OrderSearch> middleOrderSearch(std::size_t width, int k)
{
    return searchOfWidth<7, 8, 9, 10, 11, 12>(width, k);
}

} // namespace velorin::detail
