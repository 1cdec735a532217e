#pragma once

#include "Exporter.h"
#include "RegionalFormats.h"
#include "ReportFinder.h"
#include "RowFilter.h"
#include "TableColumns.h"
#include "TableWriter.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QIODevice;

// What orin-collect was asked to do, read from its command line.
struct CollectSettings
{
    QStringList paths;
    // -o: the table's file; empty for the standard output.
    QString output;
    // The table's format.
    const Exporter* format = nullptr;
    // The other outputs asked for, in the order of Exporters::all(), each with its file (empty
    // for one written to the standard output).
    struct Requested
    {
        const Exporter* exporter = nullptr;
        QString path;
        QString option; // as the messages name it: "--chart"
    };
    std::vector<Requested> requested;
    TableOptions table;
    ColumnOptions columns;
    std::optional<RegionalFormats> formats;
    // --locale auto: each folder in the regional settings that read all its reports.
    bool autoLocale = false;
    FinderOptions finder;
    // Which reports count, for every output.
    RowFilter rows;
    // --by: the coded column the summary is repeated for, per code; empty for none.
    QString groupBy;
    // --chart-respondent: the code the chart draws against the group's quartiles.
    QString chartRespondent;

    // Whether an output other than the table takes the standard output.
    bool standardOutputTaken() const;
};

namespace CollectOptions {

// The text of --help.
QString usage();

enum class Parsed
{
    Run,
    Done, // the help or the version was printed
};

// Reads the command line (starting with the program's name) into `settings`, or prints the help
// or the version to `out`; a message when the command line is wrong.
std::optional<QString> parse(const QStringList& arguments, CollectSettings& settings,
                             Parsed& parsed, QIODevice& out);

} // namespace CollectOptions
