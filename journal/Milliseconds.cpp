#include "Milliseconds.h"

#include <algorithm>
#include <cstdlib>

namespace Milliseconds {

QString text(qint64 us)
{
    const qint64 whole = std::abs(us / 1000);
    const qint64 part = std::abs(us % 1000);
    return (us < 0 ? QStringLiteral("-") : QString()) + QString::number(whole) + QLatin1Char('.') +
           QStringLiteral("%1").arg(part, 3, 10, QLatin1Char('0'));
}

std::optional<qint64> microseconds(QStringView text)
{
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative)
        text = text.sliced(1);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const QStringView whole = point < 0 ? text : text.first(point);
    const QStringView part = point < 0 ? QStringView() : text.sliced(point + 1);
    const auto digits = [](QStringView s) {
        return std::all_of(s.begin(), s.end(),
                           [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    };
    if (whole.isEmpty() || whole.size() > 12 || !digits(whole) || part.size() > 3 ||
        (point >= 0 && part.isEmpty()) || !digits(part))
        return std::nullopt;
    qint64 us = whole.toLongLong() * 1000;
    qint64 scale = 100;
    for (const QChar c : part) {
        us += c.digitValue() * scale;
        scale /= 10;
    }
    return negative ? -us : us;
}

} // namespace Milliseconds
