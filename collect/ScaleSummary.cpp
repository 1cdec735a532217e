#include "ScaleSummary.h"

#include "Reliability.h"
#include "Scales.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <map>

namespace {

std::vector<int> stepsOf(int scale)
{
    std::vector<int> steps;
    for (int step = 1; step <= Resource::LastQuestionStep; ++step) {
        if (Resource::scaleOfStep(step) == scale)
            steps.push_back(step);
    }
    return steps;
}

void describeScores(ScaleStatistics& s, const std::vector<double>& scores)
{
    s.count = static_cast<int>(scores.size());
    if (scores.empty())
        return;
    s.minimum = *std::min_element(scores.cbegin(), scores.cend());
    s.maximum = *std::max_element(scores.cbegin(), scores.cend());
    double sum = 0;
    for (const double v : scores)
        sum += v;
    s.mean = sum / s.count;
    double squares = 0;
    for (const double v : scores)
        squares += (v - s.mean) * (v - s.mean);
    s.standardDeviation = s.count > 1 ? std::sqrt(squares / (s.count - 1)) : 0;
    s.median = Reliability::median(scores);
}

// Alpha and the items' figures over the reports that answered every item of the scale.
void describeItems(ScaleStatistics& s, int scale, const std::vector<CollectedReport>& reports)
{
    const std::vector<int> steps = stepsOf(scale);
    Reliability::Cases cases;
    for (const CollectedReport& r : reports) {
        std::vector<double> answers;
        for (const int step : steps) {
            const qint32 point = r.run.answers[static_cast<std::size_t>(step)];
            if (point > 0)
                answers.push_back(point);
        }
        if (answers.size() == steps.size())
            cases.push_back(std::move(answers));
    }
    s.completeCases = static_cast<int>(cases.size());
    const Reliability::Result result = Reliability::analyse(cases);
    s.alpha = result.alpha;
    for (std::size_t j = 0; j < steps.size(); ++j) {
        const Reliability::Item item =
            result.items.empty() ? Reliability::Item{std::nan(""), std::nan("")} : result.items[j];
        s.items.push_back({steps[j], item.itemTotalR, item.alphaIfDeleted});
    }
}

Cell figure(double value, int decimals = 2)
{
    return std::isnan(value) ? Cell::missing() : Cell::of(value, decimals);
}

QString itemName(int step)
{
    return QStringLiteral("q%1").arg(step, 2, 10, QLatin1Char('0'));
}

QString scaleTitle(int k)
{
    return QStringLiteral("%1 (1-%2)").arg(Scales::name(k)).arg(Scales::maximum(k));
}

// A fixed-width table: the first `left` columns as wide as their longest cell, left-aligned
// (two spaces between them); the others right-aligned, each as wide as its header and a space,
// at least 10.
QString fixedWidth(const QStringList& header, const std::vector<QStringList>& rows,
                   qsizetype left = 1)
{
    std::vector<qsizetype> widths;
    for (qsizetype c = 0; c < header.size(); ++c) {
        qsizetype w = c < left ? header[c].size() : std::max<qsizetype>(10, header[c].size() + 1);
        for (const QStringList& row : rows)
            w = c < left ? std::max(w, row[c].size()) : w;
        widths.push_back(w + (c + 1 < left ? 2 : 0));
    }
    QString text;
    const auto append = [&](const QStringList& cells) {
        for (qsizetype c = 0; c < cells.size(); ++c) {
            const auto w = widths[static_cast<std::size_t>(c)];
            text += c < left ? cells[c].leftJustified(w) : cells[c].rightJustified(w);
        }
        text += QLatin1Char('\n');
    };
    append(header);
    for (const QStringList& row : rows)
        append(row);
    return text;
}

} // namespace

ScaleSummary summarizeScales(const std::vector<CollectedReport>& reports)
{
    ScaleSummary summary{};
    for (int k = 0; k < Resource::ScaleCount; ++k) {
        ScaleStatistics& s = summary[static_cast<std::size_t>(k)];
        std::vector<double> scores;
        for (const CollectedReport& r : reports) {
            const double v = r.run.scores[static_cast<std::size_t>(k)];
            if (!std::isnan(v))
                scores.push_back(v);
        }
        describeScores(s, scores);
        s.missing = static_cast<int>(reports.size()) - s.count;
        describeItems(s, k, reports);
    }
    return summary;
}

std::vector<GroupSummary> summarizeGroups(const std::vector<CollectedReport>& reports,
                                          const Column* by)
{
    std::vector<GroupSummary> groups{
        {QString(), QString(), static_cast<int>(reports.size()), summarizeScales(reports)}};
    if (!by)
        return groups;
    std::map<int, std::vector<CollectedReport>> byCode;
    for (const CollectedReport& r : reports) {
        const Cell cell = by->cell(r);
        if (cell.kind == Cell::Kind::Number)
            byCode[static_cast<int>(cell.number)].push_back(r);
    }
    for (const auto& [code, members] : byCode) {
        QString label;
        for (const ValueLabel& value : by->values) {
            if (value.code == code)
                label = value.label;
        }
        groups.push_back({QString::number(code), label, static_cast<int>(members.size()),
                          summarizeScales(members)});
    }
    return groups;
}

QStringList summaryHeader()
{
    return {
        QStringLiteral("scale"),           QStringLiteral("group"), QStringLiteral("n"),
        QStringLiteral("missing"),         QStringLiteral("mean"),  QStringLiteral("sd"),
        QStringLiteral("median"),          QStringLiteral("min"),   QStringLiteral("max"),
        QStringLiteral("alpha"),           QStringLiteral("item"),  QStringLiteral("item_total_r"),
        QStringLiteral("alpha_if_deleted")};
}

std::vector<std::vector<Cell>> summaryRows(const std::vector<GroupSummary>& groups)
{
    std::vector<std::vector<Cell>> rows;
    for (const GroupSummary& group : groups) {
        for (int k = 0; k < Resource::ScaleCount; ++k) {
            const ScaleStatistics& s = group.scales[static_cast<std::size_t>(k)];
            const Cell scale = Cell::of(scoreColumnName(k));
            const Cell code = Cell::textOrMissing(group.code);
            const bool any = s.count > 0;
            const auto known = [any](double v) { return any ? figure(v) : Cell::missing(); };
            rows.push_back({scale, code, Cell::of(s.count, 0), Cell::of(s.missing, 0),
                            known(s.mean), s.count > 1 ? figure(s.standardDeviation) : Cell(),
                            known(s.median), known(s.minimum), known(s.maximum), figure(s.alpha, 3),
                            Cell(), Cell(), Cell()});
            for (const ItemStatistics& item : s.items) {
                std::vector<Cell> row(summaryHeader().size());
                row[0] = scale;
                row[1] = code;
                row[10] = Cell::of(itemName(item.step));
                row[11] = figure(item.itemTotalR, 3);
                row[12] = figure(item.alphaIfDeleted, 3);
                rows.push_back(std::move(row));
            }
        }
    }
    return rows;
}

QString summaryText(const ScaleSummary& summary, QChar decimalSeparator)
{
    const auto shown = [decimalSeparator](double value, bool known, int decimals = 2) {
        if (!known || std::isnan(value))
            return QStringLiteral("-");
        return QString::number(value, 'f', decimals).replace(QLatin1Char('.'), decimalSeparator);
    };
    std::vector<QStringList> scales;
    std::vector<QStringList> items;
    for (int k = 0; k < Resource::ScaleCount; ++k) {
        const ScaleStatistics& s = summary[static_cast<std::size_t>(k)];
        const bool any = s.count > 0;
        scales.push_back({scaleTitle(k), QString::number(s.count), QString::number(s.missing),
                          shown(s.mean, any), shown(s.standardDeviation, s.count > 1),
                          shown(s.median, any), shown(s.minimum, any), shown(s.maximum, any),
                          shown(s.alpha, true, 3)});
        for (const ItemStatistics& item : s.items) {
            items.push_back({itemName(item.step), Scales::name(k), shown(item.itemTotalR, true, 3),
                             shown(item.alphaIfDeleted, true, 3)});
        }
    }
    return fixedWidth({QStringLiteral("Шкала"), QStringLiteral("Число"),
                       QStringLiteral("Пропущено"), QStringLiteral("Среднее"),
                       QStringLiteral("Ст. откл."), QStringLiteral("Медиана"),
                       QStringLiteral("Мин."), QStringLiteral("Макс."), QStringLiteral("Альфа")},
                      scales) +
           QLatin1Char('\n') +
           fixedWidth({QStringLiteral("Пункт"), QStringLiteral("Шкала"),
                       QStringLiteral("r с остальными"), QStringLiteral("Альфа без пункта")},
                      items, 2);
}

QString summaryText(const std::vector<GroupSummary>& groups, const QString& groupedBy,
                    QChar decimalSeparator)
{
    QString text;
    for (const GroupSummary& group : groups) {
        if (groups.size() > 1) {
            text += group.code.isEmpty()
                        ? QStringLiteral("Все отчёты (%1)\n").arg(group.reports)
                        : QStringLiteral("%1 = %2%3 (%4)\n")
                              .arg(groupedBy, group.code,
                                   group.label.isEmpty() ? QString()
                                                         : QStringLiteral(" «%1»").arg(group.label))
                              .arg(group.reports);
        }
        text += summaryText(group.scales, decimalSeparator);
        if (&group != &groups.back())
            text += QLatin1Char('\n');
    }
    return text;
}
