#pragma once

#include "ResponseTimes.h"
#include "RunRecord.h"

#include <QString>
#include <memory>
#include <vector>

// A remark on a report that was read but should be looked at: printed scores that the answers
// do not give, a code that another report shares, a times file beside it that does not go with
// it.
struct ReportFlag
{
    enum class Kind : quint8
    {
        Content,    // the report itself: printed scores that the answers do not give
        SharedCode, // another report has the same code
        Times,      // the times file beside it is left out
    };

    int line = 0; // 0: the report as a whole
    QString message;
    Kind kind = Kind::Content;
};

// One report as read back from its file.
struct CollectedReport
{
    QString sourceFile;

    // The run as the report tells it. Its scores are the printed ones; its date and times are
    // set only when the station's regional formats were given; its duration has the printed
    // hundredths of a second.
    RunRecord run;
    // The date and the times as printed.
    QString dateText;
    QString startText;
    QString endText;
    // What the answers give, by the station's own scoring.
    ScaleScoreArray computedScores{};
    // The response times from the file beside the report, when there is one that goes with it
    // (shared: a report is copied, as for the chart, more often than its times are read).
    std::shared_ptr<const ResponseTimes> times;
    // Which run it is: the id of the run's journal or times file beside the report, else a
    // name-based UUID of the report's bytes (the same bytes give the same id).
    QString runId;
    // The folder given on the command line that the report was found under; empty for a report
    // named as a file.
    QString station;

    // The report of an interrupted run, recovered from its journal.
    bool interrupted() const { return !run.interruption.isEmpty(); }

    std::vector<ReportFlag> flags;
};

// Why a file was refused: the file, the line (1-based; 0 for the file as a whole) and what was
// expected there.
struct ReportError
{
    QString file;
    int line = 0;
    QString message;

    QString text() const;
};
