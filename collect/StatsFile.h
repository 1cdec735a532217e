#pragma once

#include "CollectedReport.h"
#include "TableColumns.h"

#include <QByteArray>
#include <QStringList>
#include <optional>
#include <vector>

// The table as a statistics package's data file, through ReadStat's writer: SPSS (.sav) or
// Stata 14 and later (.dta, UTF-8). Every column is a variable under its table name, labelled
// with the item's text or the column's meaning (cut to the format's limit: 256 bytes of UTF-8
// in SPSS, 80 characters in Stata; whole in the codebook), with the codes' and the answers'
// captions as value labels and a measure level (nominal, ordinal, scale). Text columns are
// strings (the code keeps its zeros), numbers and points numbers, a date read in the station's
// formats a date, a time of day a time (in Stata, one on 1 January 1960, which it lacks a type
// for). A missing cell is system-missing (an empty string for text).
namespace StatsFile {

enum class Format
{
    Spss,
    Stata,
};

// Whether this build writes them: one built without ReadStat does not.
bool available();

struct Result
{
    QByteArray bytes;
    std::optional<QString> error;
    // Lines for standard error: text cut to the format's limit, in which report and column.
    QStringList notes;
};

Result write(Format format, const std::vector<Column>& columns,
             const std::vector<CollectedReport>& reports);

// `text` cut to at most `bytes` bytes of UTF-8 and `characters` characters, at a character's
// end, with "…" where it was cut.
QByteArray fitted(const QString& text, qsizetype bytes, qsizetype characters);

} // namespace StatsFile
