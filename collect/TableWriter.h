#pragma once

#include "CollectedReport.h"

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

// One table of reports, a header row and a row per report, each record ending in CR LF. A field
// holding the delimiter, a quote or a line break is quoted, its quotes doubled (RFC 4180).
class TableWriter
{
public:
    explicit TableWriter(TableOptions options) : m_options(options) {}

    static QStringList header();
    QStringList row(const CollectedReport& report) const;

    // The table's bytes; `lossy` tells whether characters had to become "?" in Windows-1251.
    QByteArray write(const std::vector<CollectedReport>& reports, bool* lossy = nullptr) const;

    QString field(const QString& value) const;

private:
    QString textCell(const QString& value) const;
    QString number(double value) const;

    TableOptions m_options;
};
