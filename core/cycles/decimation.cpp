/*
 * Walks the clamped range once, column by column, and appends the extremes of one column before
 * moving to the next, so the points come out in step order and the work is linear in the steps
 * covered.
 */
#include "cycles/decimation.h"

#include <algorithm>

namespace velorin {

std::vector<ChartPoint> decimate(std::span<const double> y, std::int32_t first, std::int32_t last, int columns)
{
    std::vector<ChartPoint> points;
    first = std::max(first, 0);
    // For an empty y the bound is -1, so last falls below first and the result is empty.
    last = std::min<std::int64_t>(last, static_cast<std::int64_t>(y.size()) - 1);
    if (last < first || columns < 1)
        return points;
    const std::int64_t count = std::int64_t{last} - first + 1;
    if (count <= 2 * std::int64_t{columns}) {
        points.reserve(static_cast<std::size_t>(count));
        for (std::int32_t s = first; s <= last; ++s)
            points.push_back({s, y[static_cast<std::size_t>(s)]});
        return points;
    }
    points.reserve(2 * static_cast<std::size_t>(columns));
    std::int64_t s = first;
    // With 10 steps from 0 in 3 columns, the rounded-up ends are 4, 7 and 10: steps 0-3, 4-6 and
    // 7-9. There are more than two steps per column here, so no column is empty.
    for (std::int64_t column = 0; column < columns; ++column) {
        // The steps of this column: those whose (s − first) × columns / count is column.
        const std::int64_t end = first + ((column + 1) * count + columns - 1) / columns; // first step of the next
        std::int64_t low = s;
        std::int64_t high = s;
        for (std::int64_t t = s + 1; t < end; ++t) {
            const double v = y[static_cast<std::size_t>(t)];
            if (v < y[static_cast<std::size_t>(low)])
                low = t;
            if (v > y[static_cast<std::size_t>(high)])
                high = t;
        }
        const std::int64_t a = std::min(low, high);
        const std::int64_t b = std::max(low, high);
        points.push_back({static_cast<std::int32_t>(a), y[static_cast<std::size_t>(a)]});
        if (b != a)
            points.push_back({static_cast<std::int32_t>(b), y[static_cast<std::size_t>(b)]});
        s = end;
    }
    return points;
}

} // namespace velorin
