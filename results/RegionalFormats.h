#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>

// The user's regional formats as the report prints them: the short date, the long time (without
// a time zone) and the decimal separator.
struct RegionalFormats
{
    QLocale locale = QLocale::c();
    QString shortDateFormat = QStringLiteral("dd.MM.yyyy");
    QString longTimeFormat = QStringLiteral("HH:mm:ss");
    QChar decimalSeparator = QLatin1Char(',');

    // From the system's regional settings; the C or POSIX locale gives day.month.year and
    // hours:minutes:seconds.
    static RegionalFormats fromSystem();
    static RegionalFormats fromLocale(const QLocale& locale);

    QString formatDate(QDate date) const;
    QString formatTime(QTime time) const;
    // printf's "%<width>.<precision>f" with the regional decimal separator.
    QString formatFixed(double value, int width, int precision) const;
};
