#pragma once

#include "CollectedReport.h"
#include "Resource.h"

#include <array>
#include <vector>

// Count, mean, sample standard deviation, minimum and maximum of one scale over the reports.
struct ScaleStatistics
{
    int count = 0;
    double mean = 0;
    double standardDeviation = 0; // n - 1 in the denominator; 0 below two reports
    double minimum = 0;
    double maximum = 0;
};

using ScaleSummary = std::array<ScaleStatistics, Resource::ScaleCount>;

// Over the scores as printed in the reports, the ones the table holds.
ScaleSummary summarizeScales(const std::vector<CollectedReport>& reports);

// A fixed-width table for reading, one row per scale with its Russian name.
QString summaryText(const ScaleSummary& summary, QChar decimalSeparator);
