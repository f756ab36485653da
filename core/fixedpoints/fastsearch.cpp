#include "fixedpoints/fastsearch.h"

namespace velorin {

void searchFixedPoints(const SearchPlan& plan, const FixedPointSink& found)
{
    // For k <= 0 every digit power is the empty text, so a = T_k(x) is "" and T_k("") is "0":
    // no candidate can lead to a fixed point, and running the enumerations would show nothing.
    if (plan.k <= 0)
        return;
    if (detail::nativeSearchFits(plan))
        detail::nativeSearch(plan, found);
    else
        detail::limbSearch(plan, found);
}

std::vector<std::string> fixedPointsOf(const SearchPlan& plan)
{
    std::vector<std::string> found;
    searchFixedPoints(plan, [&found](const std::string& a) { found.push_back(a); });
    return found;
}

} // namespace velorin
