#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>

// The user's regional formats as the report prints them: the short date, the long time (without
// a time zone) and the decimal separator. The report is in Windows-1251, so each of them is the
// region's own only where that code page can write what it prints; otherwise it is the C one,
// in ASCII digits. A default value is what a system without regional settings (the C or POSIX
// locale) gives: day.month.year, hours:minutes:seconds and the C locale's decimal point.
struct RegionalFormats
{
    QLocale locale = QLocale::c();
    QString shortDateFormat = QStringLiteral("dd.MM.yyyy");
    QString longTimeFormat = QStringLiteral("HH:mm:ss");
    QChar decimalSeparator = QLatin1Char('.');

    static RegionalFormats fromSystem();
    static RegionalFormats fromLocale(const QLocale& locale);

    QString formatDate(QDate date) const;
    QString formatTime(QTime time) const;
    // printf's "%<width>.<precision>f" with the regional decimal separator.
    QString formatFixed(double value, int width, int precision) const;
};

// A Qt time format without its time-zone field ("t") and the blanks, comma or brackets that
// only served it: "HH:mm:ss t" gives "HH:mm:ss", "h:mm:ss AP, t" gives "h:mm:ss AP".
QString withoutTimeZone(const QString& timeFormat);
