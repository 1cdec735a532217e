#pragma once

#include "Cell.h"
#include "CollectedReport.h"
#include "TableColumns.h"

#include <QByteArray>
#include <QStringList>
#include <vector>

struct TableOptions
{
    enum class Encoding
    {
        Utf8WithBom,
        Windows1251,
    };

    QChar delimiter = QLatin1Char(',');
    QChar decimalSeparator = QLatin1Char('.');
    Encoding encoding = Encoding::Utf8WithBom;
    // Text cells that a spreadsheet would run as a formula get a leading apostrophe.
    bool formulaGuard = true;
};

// Rows of cells as delimited text: a header row, then a record per row, each ending in CR LF.
// A field holding the delimiter, a quote or a line break is quoted, its quotes doubled
// (RFC 4180). Numbers have the decimal separator asked for; dates and times are ISO 8601.
class TableWriter
{
public:
    explicit TableWriter(TableOptions options) : m_options(options) {}

    static QStringList header(const std::vector<Column>& columns);

    // The table's bytes, a row per report; `lossy` tells whether characters had to become "?"
    // in Windows-1251.
    QByteArray write(const std::vector<Column>& columns,
                     const std::vector<CollectedReport>& reports, bool* lossy = nullptr) const;
    // Any other rows (the codebook) in the same form.
    QByteArray write(const QStringList& header, const std::vector<std::vector<Cell>>& rows,
                     bool* lossy = nullptr) const;

    QString field(const QString& value) const;
    QString cellText(const Cell& cell) const;

private:
    QString textCell(const QString& value) const;
    void appendRecord(QString& text, const QStringList& cells) const;
    QByteArray encode(const QString& text, bool* lossy) const;

    TableOptions m_options;
};
