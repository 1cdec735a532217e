#pragma once

// The fixed texts and ranges of a report's lines, shared by the reader and the table.

#include <QString>
#include <QStringList>

namespace ReportLayout {

extern const QString StartPrefix;
extern const QString EndPrefix;
extern const QString DurationPrefix;
extern const QString DurationSuffix;
extern const QString SexPrefix;
extern const QString AgePrefix;
extern const QString EducationPrefix;
extern const QString BusinessEducationPrefix;
extern const QString DegreePrefix;
extern const QString PositionPrefix;
extern const QString StandingPrefix;
extern const QString StandingInPositionPrefix;
extern const QString Title;
extern const QString AnswersHeading;

// The highest score scale k (0-based) can reach.
int scaleMaximum(int scale);
// The scale's label without its padding and range: "Отношение к работе".
QString scaleName(int scale);

} // namespace ReportLayout
