// A long series brought down to what a chart can show: two points per pixel column at most.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace velorin {

struct ChartPoint {
    std::int32_t step = 0;
    double y = 0;

    bool operator==(const ChartPoint&) const = default;
};

// The steps first to last (inclusive, within y) spread over `columns` columns of equal width
// (columns >= 1), step s in column (s − first) × columns / (last − first + 1): from each column
// its lowest and its highest point, in the order of their steps, one point when they are the
// same step; every step when there are no more than 2 × columns of them. So a line through the
// points reaches, in every column, the lowest and the highest value of the steps it covers: no
// peak is lost. Empty when last < first.
std::vector<ChartPoint> decimate(std::span<const double> y, std::int32_t first, std::int32_t last, int columns);

} // namespace velorin
