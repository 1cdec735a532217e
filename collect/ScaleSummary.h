#pragma once

#include "Cell.h"
#include "CollectedReport.h"
#include "Resource.h"

#include <QStringList>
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

// Over the scores as printed in the reports, the ones the table holds; an interrupted run counts
// for the scales it answered through.
ScaleSummary summarizeScales(const std::vector<CollectedReport>& reports);

// The summary as a table: its column names and a row per scale with its Russian name and range.
QStringList summaryHeader();
std::vector<std::vector<Cell>> summaryRows(const ScaleSummary& summary);

// The same as a fixed-width table for reading, one row per scale with its Russian name.
QString summaryText(const ScaleSummary& summary, QChar decimalSeparator);
