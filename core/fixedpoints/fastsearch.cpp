#include "fixedpoints/fastsearch.h"

namespace velorin {

std::vector<std::string> fixedPointsOf(const SearchPlan& plan, unsigned threads, const ProgressSink& progress)
{
    // For k <= 0 every digit power is the empty text, so a = T_k(x) is "" and T_k("") is "0":
    // no candidate can lead to a fixed point, and running the enumerations would show nothing.
    if (plan.k <= 0)
        return {};
    return detail::nativeSearchFits(plan) ? detail::nativeSearch(plan, threads, progress)
                                          : detail::limbSearch(plan, threads, progress);
}

} // namespace velorin
