#pragma once

#include "ScaleScores.h"
#include "ScreenModel.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <vector>

// A remark on a report that was read but should be looked at: printed scores that the answers
// do not give, or a code that another report shares.
struct ReportFlag
{
    int line = 0; // 0: the report as a whole
    QString message;
};

// One report as read back from its file. The date and the times are kept as printed; `date`,
// `startTime` and `endTime` are set only when the station's regional formats were given.
struct CollectedReport
{
    QString sourceFile;

    QString dateText;
    QDate date;
    QString code;
    QString name;
    QString startText;
    QTime startTime;
    QString endText;
    QTime endTime;
    double durationSeconds = 0;

    // The personal-data panel as the report tells it: each radio group's item as FormTexts
    // lists them (-1 when its line is absent) and the three fields.
    PersonalData personal;

    ScaleScoreArray printedScores{};
    ScaleScoreArray computedScores{};
    AnswerArray answers{}; // slot n: the answer of step n, slot 0 unused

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
