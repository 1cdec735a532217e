#include "RegionalFormats.h"

#include "Cp1251.h"

#include <cmath>

namespace {

// Whether every date a format prints can be written: one of each month and of each weekday, with
// every digit among them, is enough to tell.
bool printsWritableDates(const QLocale& locale, const QString& format)
{
    for (int month = 1; month <= 12; ++month) {
        if (!Cp1251::canEncode(locale.toString(QDate(2026, month, 28), format)))
            return false;
    }
    for (int day = 1; day <= 7; ++day) {
        if (!Cp1251::canEncode(locale.toString(QDate(2026, 6, day), format)))
            return false;
    }
    return true;
}

// The same for times: one of each half of the day.
bool printsWritableTimes(const QLocale& locale, const QString& format)
{
    return Cp1251::canEncode(locale.toString(QTime(9, 5, 7), format)) &&
           Cp1251::canEncode(locale.toString(QTime(21, 48, 36), format));
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QChar(0x00A0) || c == QChar(0x202F);
}

// Removes format[start, end) together with the brackets, comma and blanks that belong to it.
QString removeField(const QString& format, qsizetype start, qsizetype end)
{
    const auto skipBlanksLeft = [&](qsizetype i) {
        while (i > 0 && isBlank(format[i - 1]))
            --i;
        return i;
    };
    const auto skipBlanksRight = [&](qsizetype i) {
        while (i < format.size() && isBlank(format[i]))
            ++i;
        return i;
    };

    qsizetype left = skipBlanksLeft(start);
    qsizetype right = skipBlanksRight(end);
    if (left > 0 && right < format.size()) {
        const QChar open = format[left - 1];
        const QChar close = format[right];
        if ((open == QLatin1Char('(') && close == QLatin1Char(')')) ||
            (open == QLatin1Char('[') && close == QLatin1Char(']'))) {
            start = left - 1;
            end = right + 1;
            left = skipBlanksLeft(start);
            right = skipBlanksRight(end);
        }
    }
    if (right == format.size()) {
        // Last field: the separator before it goes.
        if (left > 0 && format[left - 1] == QLatin1Char(','))
            left = skipBlanksLeft(left - 1);
        return format.left(left);
    }
    // Otherwise the blanks after it go, and the ones before it keep the fields apart.
    return format.left(start) + format.mid(right);
}

} // namespace

QString withoutTimeZone(const QString& timeFormat)
{
    QString format = timeFormat;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size();) {
        if (format[i] == QLatin1Char('\'')) {
            quoted = !quoted;
            ++i;
        } else if (!quoted && format[i] == QLatin1Char('t')) {
            qsizetype end = i;
            while (end < format.size() && format[end] == QLatin1Char('t'))
                ++end;
            format = removeField(format, i, end);
            i = 0;
            quoted = false;
        } else {
            ++i;
        }
    }
    return format.trimmed();
}

RegionalFormats RegionalFormats::fromSystem()
{
    return fromLocale(QLocale::system());
}

RegionalFormats RegionalFormats::fromLocale(const QLocale& locale)
{
    RegionalFormats formats;
    if (locale.language() == QLocale::C)
        return formats;
    // Only "." and "," can be read back (the Arabic decimal separator, say, cannot be written).
    if (locale.decimalPoint() == QLatin1String(","))
        formats.decimalSeparator = QLatin1Char(',');
    // Windows-1251 has no digits but the ASCII ones (none of Arabic-Indic, Persian, Myanmar...).
    if (locale.zeroDigit() != QLatin1String("0"))
        return formats;
    formats.locale = locale;
    const QString date = locale.dateFormat(QLocale::ShortFormat);
    if (printsWritableDates(locale, date))
        formats.shortDateFormat = date;
    const QString time = withoutTimeZone(locale.timeFormat(QLocale::LongFormat));
    if (printsWritableTimes(locale, time))
        formats.longTimeFormat = time;
    return formats;
}

QString RegionalFormats::formatDate(QDate date) const
{
    return locale.toString(date, shortDateFormat);
}

QString RegionalFormats::formatTime(QTime time) const
{
    return locale.toString(time, longTimeFormat);
}

QString RegionalFormats::formatFixed(double value, int width, int precision) const
{
    // QString::number rounds the exact binary value as printf does, but takes an exact tie away
    // from zero where printf takes it to the even neighbour (0.125 gives "0.12"). A value is a
    // tie when 2^(precision + 1) times it is an odd integer j, and its even neighbour lies
    // towards zero when j is 1 modulo 4: it is then printed exactly, one digit longer (a 5),
    // and that digit dropped. (std::to_chars with a precision rounds the same way, but its
    // tables add about 0.2 MiB to the resident memory for the few numbers of a report.)
    const double j = std::fabs(std::ldexp(value, precision + 1));
    QString digits;
    if (std::fmod(j, 4.0) == 1.0) {
        digits = QString::number(value, 'f', precision + 1);
        digits.chop(precision == 0 ? 2 : 1);
    } else {
        digits = QString::number(value, 'f', precision);
    }
    if (std::signbit(value) && !digits.startsWith(QLatin1Char('-')))
        digits.prepend(QLatin1Char('-')); // printf keeps the sign of a negative zero
    digits.replace(QLatin1Char('.'), decimalSeparator);
    return digits.rightJustified(width, QLatin1Char(' '));
}
