#pragma once

#include "CollectedReport.h"

#include <QDateTime>
#include <QString>
#include <vector>

// Which of the reports read count, for the table, the summary and the chart alike.
struct RowFilter
{
    bool onlyFinished = false;   // leave out the interrupted runs
    bool excludeFlagged = false; // leave out the reports with a flag
    // Of the reports that share a code (letter case aside), keep only the newest run, by the
    // date and start time printed in it. A code's reports are kept whole when the moment of one
    // of them cannot be read (a date in a form the station's fallback does not write, without
    // the station's regional formats).
    bool latestPerCode = false;

    bool any() const { return onlyFinished || excludeFlagged || latestPerCode; }
};

// The reports a filter kept, in their order, and how many it left out for each reason. The
// filters apply in this order: finished, flags, newest; so --latest-per-code picks the newest
// of what the others kept. With it, a flag that only says the code is shared leaves nothing out:
// the newest run is the one chosen among them.
struct RowSelection
{
    std::vector<CollectedReport> reports;
    qsizetype read = 0;       // the reports before the filter
    qsizetype unfinished = 0; // left out as interrupted runs
    qsizetype flagged = 0;    // left out for their flags
    qsizetype older = 0;      // left out as earlier runs of a code
    qsizetype undated = 0;    // kept with the rest of their code: a moment not read

    // "использовано отчётов: 185 из 204 (без 10 прерванных, 9 с пометками)", or
    // "использовано отчётов: 204" when nothing was left out.
    QString description() const;
};

RowSelection selectRows(std::vector<CollectedReport> reports, const RowFilter& filter);

// When the run began, as its report prints it; invalid when the date or time cannot be read.
QDateTime runMoment(const CollectedReport& report);
