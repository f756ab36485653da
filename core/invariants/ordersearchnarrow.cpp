// The invariant search in sums of up to 6 limbs (108 digits, k = 110 or so).
#include "invariants/ordersearch.h"

namespace velorin::detail {

std::unique_ptr<OrderSearch> narrowOrderSearch(std::size_t width, int k)
{
    return searchOfWidth<1, 2, 3, 4, 5, 6>(width, k);
}

} // namespace velorin::detail
