#pragma once

#include "Cell.h"
#include "CollectedReport.h"
#include "Resource.h"
#include "TableColumns.h"

#include <QStringList>
#include <array>
#include <vector>

// One item of a scale: its step, its corrected item-total correlation and the scale's alpha
// without it (NaN where they cannot be computed).
struct ItemStatistics
{
    int step = 0;
    double itemTotalR = 0;
    double alphaIfDeleted = 0;
};

// One scale over the reports: the scores as printed (count, the reports without one, mean,
// sample standard deviation, median, minimum and maximum), and Cronbach's alpha with its items'
// figures over the reports that answered every item of the scale.
struct ScaleStatistics
{
    int count = 0;
    int missing = 0;
    double mean = 0;
    double standardDeviation = 0; // n - 1 in the denominator; 0 below two reports
    double median = 0;
    double minimum = 0;
    double maximum = 0;
    int completeCases = 0;
    double alpha = 0; // NaN below two complete cases or when the sum does not vary
    std::vector<ItemStatistics> items;
};

using ScaleSummary = std::array<ScaleStatistics, Resource::ScaleCount>;

// Over the scores as printed in the reports, the ones the table holds; an interrupted run counts
// for the scales it answered through.
ScaleSummary summarizeScales(const std::vector<CollectedReport>& reports);

// The summary of one group of reports: `code` and `label` of the grouping column's value, both
// empty for all reports.
struct GroupSummary
{
    QString code;
    QString label;
    int reports = 0;
    ScaleSummary scales;
};

// All reports first, then with `by` (a coded column) one group per code the reports have, in
// the code's order; a report without a code counts among all only.
std::vector<GroupSummary> summarizeGroups(const std::vector<CollectedReport>& reports,
                                          const Column* by = nullptr);

// The summary as a table (the summary file and the workbook's sheet): a row per scale and
// group (scale, group, n, missing, mean, sd, median, min, max, alpha), each followed by a row
// per item (item, item_total_r, alpha_if_deleted).
QStringList summaryHeader();
std::vector<std::vector<Cell>> summaryRows(const std::vector<GroupSummary>& groups);

// The same for reading: a fixed-width table of the scales with their Russian names, then one of
// their items; per group under a title line when there are groups.
QString summaryText(const ScaleSummary& summary, QChar decimalSeparator);
QString summaryText(const std::vector<GroupSummary>& groups, const QString& groupedBy,
                    QChar decimalSeparator);
