#pragma once

#include <vector>

// Measurements of one figure, in the order they were taken; the statistics sort a copy.
class Samples
{
public:
    void add(double value) { m_values.push_back(value); }
    bool empty() const { return m_values.empty(); }
    std::size_t size() const { return m_values.size(); }
    const std::vector<double>& values() const { return m_values; }

    // The q-quantile (0..1) by linear interpolation between the closest ranks.
    double quantile(double q) const;
    double median() const { return quantile(0.5); }
    double max() const { return quantile(1.0); }
    // The interquartile range: how far apart the middle half of the runs lie.
    double spread() const { return quantile(0.75) - quantile(0.25); }

private:
    std::vector<double> m_values;
};
