/*
 * Reduces a series of times to its mean, median and nearest-rank 99th percentile, or to zeros when
 * the series is empty.
 */
#include "frame_stats.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace vantreval::bench {

Summary summarise(std::vector<double> values) {
    Summary s;
    if (values.empty()) return s;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    s.mean = std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(n);
    s.median = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
    // With 150 values the rank is ceil(148.5) = 149, so index 148 is taken.
    const auto rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(n)));
    s.p99 = values[std::clamp<std::size_t>(rank, 1, n) - 1];
    return s;
}

} // namespace vantreval::bench
