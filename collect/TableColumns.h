#pragma once

#include "Cell.h"
#include "CollectedReport.h"

#include <QString>
#include <functional>
#include <vector>

// What the cells of a column are, as the codebook names it.
enum class ColumnType
{
    Text,
    Number,  // with decimals
    Integer, // a point or a code
    Date,
    Time,
};

QString columnTypeName(ColumnType type);

// How a statistics package treats a column's values: categories, ordered categories, or
// quantities.
enum class Measure
{
    Nominal,
    Ordinal,
    Scale,
};

// A value of a coded column (or a point of an answer) and what it stands for.
struct ValueLabel
{
    int code = 0;
    QString label;
};

// One column of the table: its name in the header, what it holds, and how a report fills it.
// The CSV, the workbook and the codebook all read this one description.
struct Column
{
    QString name;
    ColumnType type = ColumnType::Text;
    QString meaning; // in Russian, for the codebook
    Measure measure = Measure::Nominal;

    // For an answer: its part of the questionnaire (1-4), the scale it counts into (1-7; 0 for
    // none) and the item's text. A score has its scale too.
    int part = 0;
    int scale = 0;
    QString item;
    // The codes of a coded column, or the captions of an answer's points.
    std::vector<ValueLabel> values;

    std::function<Cell(const CollectedReport&)> cell;
};

struct ColumnOptions
{
    // The date and the times were read in the station's regional formats: they are a date and
    // times of day, else the text as printed.
    bool datesRead = false;
    // A text field left as the station's placeholder stays so; otherwise it is missing.
    bool keepPlaceholder = false;
    // The table as it was before the journal: no columns for interrupted runs nor for the
    // response times.
    bool plain = false;
    // No column of the respondent's name, for data to be shared.
    bool dropNames = false;
};

// The header name of scale k's score (0-based): "score1_motivating_potential".
QString scoreColumnName(int scale);

// Every column, in the table's order.
std::vector<Column> tableColumns(const ColumnOptions& options);
