#include "reference/abouttexts.h"

#include <cmath>

namespace velorin {

std::string copyrightText(std::string_view authorship)
{
    return "Copyright © " + std::string(authorship);
}

std::int64_t centredEdge(double screenTwips, double boxTwips)
{
    // In the default rounding mode ties go to even: 2.5 gives 2, then 1; -3 gives -1.
    const auto difference = static_cast<std::int64_t>(std::nearbyint(screenTwips - boxTwips));
    return difference / 2;
}

} // namespace velorin
