/*
 * Turns rows of cells into the bytes of a delimited text table. Both write() overloads build the
 * whole table as one string, header record first, and convert it to bytes once at the end. A cell
 * goes through cellText() for its printed form and then field() for its quoting; the order
 * matters, since a decimal separator or an apostrophe put in by the first step has to be seen by
 * the second. No method changes the writer, so one object can write several tables.
 */
#include "TableWriter.h"

#include "Cp1251.h"

#include <QStringBuilder>
#include <algorithm>

QStringList TableWriter::header(const std::vector<Column>& columns)
{
    QStringList names;
    names.reserve(static_cast<qsizetype>(columns.size()));
    for (const Column& column : columns)
        names << column.name;
    return names;
}

QString TableWriter::cellText(const Cell& cell) const
{
    // Points and codes are one digit; shared texts spare an allocation per cell.
    static const auto digits = [] {
        std::array<QString, 10> texts;
        for (std::size_t d = 0; d < texts.size(); ++d)
            texts[d] = QString::number(d);
        return texts;
    }();
    switch (cell.kind) {
    case Cell::Kind::Missing:
        return QString();
    case Cell::Kind::Number: {
        // The range is tested before the cast, so a huge number is never cast to int. 7 with no
        // decimals takes the shared "7"; 7 with two goes on and prints "7.00".
        if (cell.decimals == 0 && cell.number >= 0 && cell.number <= 9 &&
            cell.number == static_cast<int>(cell.number))
            return digits[static_cast<std::size_t>(cell.number)];
        QString text = QString::number(cell.number, 'f', cell.decimals);
        // QString::number prints a point whatever the locale, so that is the one character to
        // swap: 3.5 with two decimals is "3.50", then "3,50" for a comma.
        if (m_options.decimalSeparator != QLatin1Char('.'))
            text.replace(QLatin1Char('.'), m_options.decimalSeparator);
        return text;
    }
    case Cell::Kind::Date:
        return cell.date.toString(Qt::ISODate);
    case Cell::Kind::Time:
        return cell.time.toString(Qt::ISODate);
    case Cell::Kind::Text:
        return textCell(cell.text);
    }
    return QString();
}

QString TableWriter::textCell(const QString& value) const
{
    // "=", "+", "-" or "@" first makes a spreadsheet read the cell as a formula; typed text
    // from a respondent must stay text. A lone "=", "+" or "@" is still read as one (and fails);
    // a lone "-" is plain text there, and common for "none", so it is kept as typed.
    static const QString formulaStarts = QStringLiteral("=+-@");
    // Only cells of kind Text come here, so a negative number keeps its bare minus. "=A1" becomes
    // "'=A1", while "a=1" passes unchanged.
    if (!m_options.formulaGuard || value.isEmpty() || !formulaStarts.contains(value.front()))
        return value;
    if (value == QLatin1String("-"))
        return value;
    return QLatin1Char('\'') + value;
}

QString TableWriter::field(const QString& value) const
{
    const QChar delimiter = m_options.delimiter;
    const bool needsQuotes = std::any_of(value.cbegin(), value.cend(), [delimiter](QChar c) {
        return c == delimiter || c == QLatin1Char('"') || c == QLatin1Char('\n') ||
               c == QLatin1Char('\r');
    });
    if (!needsQuotes)
        return value;
    // Inner quotes are doubled before the outer pair goes on, or the outer pair would be doubled
    // too.
    QString quoted = value;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') % quoted % QLatin1Char('"');
}

void TableWriter::appendRecord(QString& text, const QStringList& cells) const
{
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0)
            text += m_options.delimiter;
        text += field(cells[i]);
    }
    text += QStringLiteral("\r\n");
}

QByteArray TableWriter::encode(const QString& text, bool* lossy) const
{
    if (m_options.encoding == TableOptions::Encoding::Windows1251) {
        // Both encodings set the flag, so a caller need not initialise it.
        if (lossy)
            *lossy = !Cp1251::canEncode(text);
        return Cp1251::encode(text);
    }
    if (lossy)
        *lossy = false;
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}

QByteArray TableWriter::write(const std::vector<Column>& columns,
                              const std::vector<CollectedReport>& reports, bool* lossy) const
{
    QString text;
    text.reserve(static_cast<qsizetype>(reports.size() + 1) * 400);
    appendRecord(text, header(columns));
    // Straight into the text: most of the time columns of a table are empty.
    for (const CollectedReport& report : reports) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (i > 0)
                text += m_options.delimiter;
            const Cell cell = columns[i].cell(report);
            // The delimiter is already out, so a missing cell still counts as a field: a record
            // may read "a,,c".
            if (cell.kind != Cell::Kind::Missing)
                text += field(cellText(cell));
        }
        text += QStringLiteral("\r\n");
    }
    return encode(text, lossy);
}

QByteArray TableWriter::write(const QStringList& header, const std::vector<std::vector<Cell>>& rows,
                              bool* lossy) const
{
    QString text;
    appendRecord(text, header);
    QStringList cells;
    for (const std::vector<Cell>& row : rows) {
        // A row is written at its own length; a short one is not padded to the header.
        cells.clear();
        for (const Cell& cell : row)
            cells << cellText(cell);
        appendRecord(text, cells);
    }
    return encode(text, lossy);
}
