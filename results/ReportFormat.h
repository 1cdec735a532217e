#pragma once

// The report file's layout, written once for the writer (Report) and the reader (the
// collector's ReportParser): its lines in order, the fixed text around each value and how each
// number is printed. The file holds these lines in Windows-1251, each ended by CR LF.

#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

struct RegionalFormats;

namespace ReportFormat {

// A number as printf prints it with "%<width>.<precision>f", right-aligned, with the regional
// decimal separator; precision 0 is "%<width>d".
struct Number
{
    int width;
    int precision;

    QString format(double value, const RegionalFormats& formats) const;
    // A NaN (no value) is blanks in the width.
    // Reads the number back as format() writes it under any regional formats: right-aligned
    // in the width (or wider), no leading zero, the decimals after either separator. Gives it in
    // units of its last decimal, and the separator (none without decimals).
    bool read(QStringView field, QChar& separator, qint64& units) const;
    // 10 to the precision: how many units make one.
    qint64 unitsPerOne() const;
};

inline constexpr Number DurationNumber{7, 2};
inline constexpr Number ScoreNumber{5, 2};
inline constexpr Number AnswerNumber{5, 0};

// What a line holds.
enum class Field
{
    Date,
    Code,
    Name,
    StartTime,
    EndTime,
    Duration, // seconds
    Fixed,    // the prefix alone
    Choice,   // left out when nothing is chosen
    Text,
    Score,
    Answer,
    Interruption, // where an interrupted run stopped
};

// When the step machine has the line written: at the start, then at the finish the times and
// the rest. Only the report of an interrupted run, recovered from its journal, has the last
// section.
enum class Section
{
    Header,
    Times,
    Body,
    Interrupted,
};

struct Line
{
    Section section;
    Field field;
    // Choice: the choice in PersonalChoices; Text: the field in PersonalTexts; Score: the scale,
    // from 0; Answer: the step.
    int index = 0;
    QString prefix;      // before the value; for a Fixed line the whole line
    QString suffix;      // after the value
    Number number{0, 0}; // Duration, Score, Answer
    QStringList items;   // Choice: the choice's items
};

// Every line in order; with every choice made a finished report has as many but the last.
const std::vector<Line>& lines();

} // namespace ReportFormat
