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
            s.minimum = s.count == 0 ? v : std::min(s.minimum, v);
            s.maximum = s.count == 0 ? v : std::max(s.maximum, v);
            sum += v;
            ++s.count;
        }
        if (s.count == 0)
            continue;
        s.mean = sum / s.count;
        double squares = 0;
        for (const CollectedReport& r : reports)
            squares += (r.run.scores[k] - s.mean) * (r.run.scores[k] - s.mean);
        s.standardDeviation = s.count > 1 ? std::sqrt(squares / (s.count - 1)) : 0;
    }
    return summary;
}

QString summaryText(const ScaleSummary& summary, QChar decimalSeparator)
{
    constexpr int NumberWidth = 10;
    QStringList names;
    qsizetype nameWidth = 5;
    for (int k = 0; k < Resource::ScaleCount; ++k) {
        names << QStringLiteral("%1 (1-%2)").arg(Scales::name(k)).arg(Scales::maximum(k));
        nameWidth = std::max(nameWidth, names.back().size());
    }

    const auto number = [&](double v, bool known) {
        QString text = known ? QString::number(v, 'f', 2) : QStringLiteral("-");
        text.replace(QLatin1Char('.'), decimalSeparator);
        return text.rightJustified(NumberWidth);
    };
    QString text = QStringLiteral("Шкала").leftJustified(nameWidth) +
                   QStringLiteral("Число").rightJustified(7) +
                   QStringLiteral("Среднее").rightJustified(NumberWidth) +
                   QStringLiteral("Ст. откл.").rightJustified(NumberWidth) +
                   QStringLiteral("Мин.").rightJustified(NumberWidth) +
                   QStringLiteral("Макс.").rightJustified(NumberWidth) + QLatin1Char('\n');
    for (int k = 0; k < Resource::ScaleCount; ++k) {
        const ScaleStatistics& s = summary[static_cast<std::size_t>(k)];
        const bool any = s.count > 0;
        text += names[k].leftJustified(nameWidth) + QString::number(s.count).rightJustified(7) +
                number(s.mean, any) + number(s.standardDeviation, s.count > 1) +
                number(s.minimum, any) + number(s.maximum, any) + QLatin1Char('\n');
    }
    return text;
}
