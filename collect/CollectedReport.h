#pragma once

#include "RunRecord.h"

#include <QString>
#include <vector>

// A remark on a report that was read but should be looked at: printed scores that the answers
// do not give, or a code that another report shares.
struct ReportFlag
{
    int line = 0; // 0: the report as a whole
    QString message;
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
