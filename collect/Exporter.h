#pragma once

#include "CollectedReport.h"
#include "ScaleSummary.h"
#include "TableColumns.h"
#include "TableWriter.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// What every output of orin-collect is made from: the reports kept (those read, less what the
// row filters left out), the table's columns, the scales' summary and the table's text form
// (delimiter, decimal separator, encoding).
struct ExportInput
{
    const std::vector<CollectedReport>& reports;
    const std::vector<Column>& columns;
    const ScaleSummary& summary;
    const TableOptions& table;
    // The summary of all reports and then, with --by, of each group; the grouping column's
    // name (empty without --by).
    const std::vector<GroupSummary>& groups;
    QString groupedBy;
    // How many reports the filters kept, and why the others are left out, as the summary and the
    // chart say it.
    QString rowsUsed;
    // --chart-respondent: the code of the report the chart draws against the group.
    QString chartRespondent;
};

// What an output made: its bytes, or why there are none.
struct ExportResult
{
    QByteArray bytes;
    std::optional<QString> error;
    // Lines for standard error about what was written (a cell cut to fit, ...).
    QStringList notes;
    // Characters that Windows-1251 lacks were written as "?".
    bool lossy = false;
};

// One output of orin-collect: the table in one format, or one of the other files and reports.
// Each is listed once in Exporters.cpp, which the option parser, the help and the tests read.
class Exporter
{
public:
    enum class Kind
    {
        TableFormat,    // the table itself, chosen by `--format NAME`; written to -o
        File,           // its own option `--NAME FILE`
        StandardOutput, // its own option `--NAME`, written to the standard output; the table
                        // then goes out only with -o
    };

    struct Description
    {
        Kind kind = Kind::File;
        // The value of --format, or the option's name without the dashes.
        const char* name = "";
        // The help's words for the option's value ("ФАЙЛ.svg"); none for a format or a flag.
        const char* valueName = "";
        // The help's lines (in Russian), without indentation, "\n" between them.
        const char* help = "";
        // A format's own delimiter (tsv); --excel-ru sets its own and does not go with it.
        std::optional<QChar> delimiter = std::nullopt;
        // A format that the standard output cannot take: what it is ("книга xlsx").
        const char* fileOnly = nullptr;
        // What the output is, for a list to choose from (the window's Save dialog).
        const char* title = "";
        // The ending of its file's name where outputs go into one folder; the name when empty.
        const char* fileSuffix = "";
    };

    virtual ~Exporter() = default;

    virtual const Description& description() const = 0;
    // Why this build cannot write it ("она собрана без libxlsxwriter"); nothing when it can.
    virtual std::optional<QString> unavailable() const { return std::nullopt; }
    virtual ExportResult write(const ExportInput& input) const = 0;
};
