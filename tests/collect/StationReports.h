#pragma once

#include "RegionalFormats.h"
#include "RunRecord.h"
#include "ScaleScores.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTime>

namespace StationReports {
// Answers of every step, cycling through each scale's points from `seed`.
AnswerArray varied(int seed);
} // namespace StationReports

// One respondent's run as the station's report writer sees it.
struct StationRun
{
    QString code = QStringLiteral("R-001");
    QString name = QStringLiteral("Иванова А. П.");
    QDate date{2026, 12, 22};
    QTime start{9, 30, 0, 0};
    qint64 durationMs = 754'250;
    PersonalData personal;
    AnswerArray answers = StationReports::varied(0);
    RegionalFormats formats;
};

namespace StationReports {

// The report's bytes as the station builds them (Report's operations, then encodeLines).
QByteArray bytes(const StationRun& run);
// Writes the report through the station's ReportStore into `folder`; the path it was saved at,
// empty when the store could not save it.
QString write(const StationRun& run, const QString& folder);

} // namespace StationReports
