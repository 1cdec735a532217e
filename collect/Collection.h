#pragma once

#include "CollectedReport.h"

#include <QStringList>
#include <functional>
#include <vector>

class ReportParser;

// The reports read from a list of files, and the files refused with their reasons.
struct Collection
{
    std::vector<CollectedReport> reports;
    std::vector<ReportError> refused;
};

using CollectProgress = std::function<void(qsizetype done, qsizetype total)>;

// Reads every file in order, and with `withTimes` the response times beside each report. Reports
// that share a code (letter case aside, as the station's file names) are all kept, each flagged
// with the others' files; a times file that cannot be read, or that does not go with its report,
// is flagged and left out.
Collection collectReports(const QStringList& files, const ReportParser& parser,
                          const CollectProgress& progress = {}, bool withTimes = true);

// Files read with one parser, as one station's (the folder given) in the `station` column.
struct ReportBatch
{
    QStringList files;
    const ReportParser* parser = nullptr;
    QString station;
};

// The same over batches of files, each with its parser (the station's regional formats); the
// codes and runs are compared across all of them. A report's run id comes from its journal's
// opening line, else from its times file, else from its bytes.
Collection collectReports(const std::vector<ReportBatch>& batches,
                          const CollectProgress& progress = {}, bool withTimes = true);
