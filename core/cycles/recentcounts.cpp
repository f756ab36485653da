/*
 * Allocates a power-of-two ring of counts, indexed by masking the step.
 */
#include "cycles/recentcounts.h"

#include <algorithm>

namespace velorin {

RecentCounts::RecentCounts(std::size_t values)
{
    // At least 2, since a mask of 0 means no storage.
    std::size_t held = 2;
    while (held < std::min(values, kMostValues))
        held *= 2;
    m_memory = ZeroPages(held * sizeof(Compact));
    if (m_memory.data() != nullptr)
        m_mask = held - 1;
}

} // namespace velorin
