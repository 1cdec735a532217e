/*
 * Reads a quantile off the measurements, giving NAN when there are none.
 */
#include "Samples.h"

#include <algorithm>
#include <cmath>

double Samples::quantile(double q) const
{
    if (m_values.empty())
        return NAN;
    std::vector<double> sorted = m_values;
    std::sort(sorted.begin(), sorted.end());
    // For 1, 2, 4, 8 and q = 0.5 the rank is 1.5, giving 2 + (4 - 2) * 0.5 = 3.
    const double rank = std::clamp(q, 0.0, 1.0) * double(sorted.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(rank));
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] + (sorted[above] - sorted[below]) * (rank - double(below));
}
