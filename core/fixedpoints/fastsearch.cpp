#include "fixedpoints/fastsearch.h"

#include "arith/limbs.h"

namespace velorin {

namespace detail {

bool imagesOutgrowTheirSums(const SearchPlan& plan)
{
    if (plan.k <= 0 || plan.prefixLength <= 0)
        return false;
    Natural largest = smallPower(9, plan.k);
    multiplyBy(largest, static_cast<std::uint32_t>(plan.prefixLength) + static_cast<std::uint32_t>(plan.lastSize));
    return decimalLength(largest) < static_cast<std::size_t>(plan.prefixLength);
}

} // namespace detail

std::vector<std::string> fixedPointsOf(const SearchPlan& plan, unsigned threads, const ProgressSink& progress)
{
    // For k <= 0 every digit power is the empty text, so a = T_k(x) is "" and T_k("") is "0":
    // no candidate can lead to a fixed point, and running the enumerations would show nothing.
    if (plan.k <= 0)
        return {};
    if (detail::imagesOutgrowTheirSums(plan))
        return {};
    return detail::nativeSearchFits(plan) ? detail::nativeSearch(plan, threads, progress)
                                          : detail::limbSearch(plan, threads, progress);
}

} // namespace velorin
