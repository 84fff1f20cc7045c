#pragma once
// Summary figures of a series of times.
#include <vector>

namespace vantreval::bench {

struct Summary {
    double mean = 0.0;
    double median = 0.0;
    double p99 = 0.0; // nearest rank
};

Summary summarise(std::vector<double> values);

} // namespace vantreval::bench
