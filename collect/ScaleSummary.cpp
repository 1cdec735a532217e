/*
 * Works out statistics per scale from the reports' scores and lays them out as table cells or
 * plain text. summarizeScales fills one entry per scale, summaryRows turns the entries into cells,
 * and summaryText prints those same cells, so both outputs agree on decimals and on what is
 * missing. The header, the rows and the column widths share one column order and must change
 * together.
 */
#include "ScaleSummary.h"

#include "Scales.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

ScaleSummary summarizeScales(const std::vector<CollectedReport>& reports)
{
    ScaleSummary summary{};
    for (std::size_t k = 0; k < summary.size(); ++k) {
        ScaleStatistics& s = summary[k];
        double sum = 0;
        for (const CollectedReport& r : reports) {
            const double v = r.run.scores[k];
            // NaN marks a scale without a score; a single one in the sum would make the mean NaN.
            if (std::isnan(v))
                continue;
            // The first score sets both ends, as comparing with the initial 0 would hold the
            // minimum at 0.
            s.minimum = s.count == 0 ? v : std::min(s.minimum, v);
            s.maximum = s.count == 0 ? v : std::max(s.maximum, v);
            sum += v;
            ++s.count;
        }
        if (s.count == 0)
            continue;
        s.mean = sum / s.count;
        // A second pass, because the mean must be known first. Scores 3, 4 and 5 have the mean 4
        // and squares 1 + 0 + 1 = 2, and sqrt(2 / 2) gives 1.
        double squares = 0;
        for (const CollectedReport& r : reports) {
            if (!std::isnan(r.run.scores[k]))
                squares += (r.run.scores[k] - s.mean) * (r.run.scores[k] - s.mean);
        }
        s.standardDeviation = s.count > 1 ? std::sqrt(squares / (s.count - 1)) : 0;
    }
    return summary;
}

QStringList summaryHeader()
{
    return {QStringLiteral("Шкала"),     QStringLiteral("Число"), QStringLiteral("Среднее"),
            QStringLiteral("Ст. откл."), QStringLiteral("Мин."),  QStringLiteral("Макс.")};
}

std::vector<std::vector<Cell>> summaryRows(const ScaleSummary& summary)
{
    std::vector<std::vector<Cell>> rows;
    for (int k = 0; k < Resource::ScaleCount; ++k) {
        const ScaleStatistics& s = summary[static_cast<std::size_t>(k)];
        // Too few scores give a missing cell, not a 0 that looks measured: the deviation needs
        // two, the other figures one.
        const auto figure = [](double v, bool known) {
            return known ? Cell::of(v, 2) : Cell::missing();
        };
        const bool any = s.count > 0;
        rows.push_back(
            {Cell::of(QStringLiteral("%1 (1-%2)").arg(Scales::name(k)).arg(Scales::maximum(k))),
             Cell::of(s.count, 0), figure(s.mean, any), figure(s.standardDeviation, s.count > 1),
             figure(s.minimum, any), figure(s.maximum, any)});
    }
    return rows;
}

QString summaryText(const ScaleSummary& summary, QChar decimalSeparator)
{
    // The first column is as wide as the longest name, the count 7 wide, the figures 10.
    const QStringList header = summaryHeader();
    const std::vector<std::vector<Cell>> rows = summaryRows(summary);
    qsizetype nameWidth = header[0].size();
    for (const std::vector<Cell>& row : rows)
        nameWidth = std::max(nameWidth, row[0].text.size());
    const auto width = [nameWidth](std::size_t column) -> qsizetype {
        return column == 0 ? nameWidth : column == 1 ? 7 : 10;
    };
    const auto cellText = [&](const Cell& cell) {
        if (cell.kind == Cell::Kind::Text)
            return cell.text;
        if (cell.kind == Cell::Kind::Missing)
            return QStringLiteral("-");
        // QString::number writes a point whatever the locale, so it is replaced here.
        return QString::number(cell.number, 'f', cell.decimals)
            .replace(QLatin1Char('.'), decimalSeparator);
    };

    QString text;
    for (qsizetype c = 0; c < header.size(); ++c) {
        const auto column = static_cast<std::size_t>(c);
        text += c == 0 ? header[c].leftJustified(width(column))
                       : header[c].rightJustified(width(column));
    }
    text += QLatin1Char('\n');
    for (const std::vector<Cell>& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            text += c == 0 ? cellText(row[c]).leftJustified(width(c))
                           : cellText(row[c]).rightJustified(width(c));
        }
        text += QLatin1Char('\n');
    }
    return text;
}
