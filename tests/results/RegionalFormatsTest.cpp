/*
 * Pins down how time formats lose their zone, which formats a locale yields and how numbers are
 * printed with two decimals. Each test is a table: the _data slot adds the rows and the slot of
 * the same name fetches one row per run. The locale test also prints a date, a time and a number
 * with the formats it got and requires that Windows-1251 can hold the results.
 */
#include "RegionalFormats.h"

#include "Cp1251.h"

#include <QTest>
#include <cmath>

class RegionalFormatsTest : public QObject
{
    Q_OBJECT

private slots:
    void withoutTimeZone_data();
    void withoutTimeZone();
    void fromLocale_data();
    void fromLocale();
    void formatFixed_data();
    void formatFixed();
};

void RegionalFormatsTest::withoutTimeZone_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");

    QTest::newRow("after a blank") << "HH:mm:ss t"
                                   << "HH:mm:ss";
    QTest::newRow("after a comma") << "h:mm:ss AP, t"
                                   << "h:mm:ss AP";
    QTest::newRow("in parentheses") << "HH:mm:ss (t)"
                                    << "HH:mm:ss";
    QTest::newRow("in brackets") << "APh:mm:ss [t]"
                                 << "APh:mm:ss";
    QTest::newRow("in front") << "t HH:mm:ss"
                              << "HH:mm:ss";
    // One of the two blanks around the zone goes with it, so a single blank is left between
    // minutes and seconds.
    QTest::newRow("in the middle") << "HH:mm t ss"
                                   << "HH:mm ss";
    QTest::newRow("long zone name") << "HH:mm:ss tttt"
                                    << "HH:mm:ss";
    // Quotes mark literal text, so the t of 'at' is no zone. The unquoted t goes together with the
    // blank before it, while the dot stays.
    QTest::newRow("quoted text keeps its t") << "'at' H.mm 'ч'. t"
                                             << "'at' H.mm 'ч'.";
    QTest::newRow("no zone") << "HH:mm:ss"
                             << "HH:mm:ss";
}

void RegionalFormatsTest::withoutTimeZone()
{
    QFETCH(QString, format);
    QFETCH(QString, expected);
    // The leading :: is needed because the slot has the same name and would hide the free function
    // inside the class.
    QCOMPARE(::withoutTimeZone(format), expected);
}

void RegionalFormatsTest::fromLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QChar>("separator");

    // A QLocale built from a language and a country uses Qt's own locale data, so these rows don't
    // depend on the regional settings of the machine.
    QTest::newRow("Russian") << QLocale(QLocale::Russian, QLocale::Russia) << "dd.MM.yyyy"
                             << "HH:mm:ss" << QChar(',');
    QTest::newRow("US English") << QLocale(QLocale::English, QLocale::UnitedStates) << "M/d/yy"
                                << "h:mm:ss AP" << QChar('.');
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "dd.MM.yy"
                            << "HH:mm:ss" << QChar(',');
    QTest::newRow("Hindi") << QLocale(QLocale::Hindi, QLocale::India) << "d/M/yy"
                           << "h:mm:ss AP" << QChar('.');
    QTest::newRow("Chinese") << QLocale(QLocale::Chinese, QLocale::China) << "yyyy/M/d"
                             << "HH:mm:ss" << QChar('.');
    // Where Windows-1251 cannot write what a format prints, the C one stands in for it: Arabic
    // and Persian digits, separator and marks, Myanmar digits, the Korean time's words.
    QTest::newRow("Arabic, Egypt") << QLocale(QLocale::Arabic, QLocale::Egypt) << "dd.MM.yyyy"
                                   << "HH:mm:ss" << QChar('.');
    QTest::newRow("Persian") << QLocale(QLocale::Persian, QLocale::Iran) << "dd.MM.yyyy"
                             << "HH:mm:ss" << QChar('.');
    QTest::newRow("Burmese") << QLocale(QLocale::Burmese, QLocale::Myanmar) << "dd.MM.yyyy"
                             << "HH:mm:ss" << QChar('.');
    // The date keeps its Korean order while the time falls back to HH:mm:ss, so the replacement is
    // decided for each format and not for the locale as a whole.
    QTest::newRow("Korean") << QLocale(QLocale::Korean, QLocale::SouthKorea) << "yy. M. d."
                            << "HH:mm:ss" << QChar('.');
    QTest::newRow("Japanese") << QLocale(QLocale::Japanese, QLocale::Japan) << "yyyy/MM/dd"
                              << "HH:mm:ss" << QChar('.');
    // No regional settings: day.month.year, hours:minutes:seconds and the C decimal point.
    QTest::newRow("C") << QLocale::c() << "dd.MM.yyyy"
                       << "HH:mm:ss" << QChar('.');
}

void RegionalFormatsTest::fromLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, date);
    QFETCH(QString, time);
    QFETCH(QChar, separator);

    const RegionalFormats formats = RegionalFormats::fromLocale(locale);
    QCOMPARE(formats.shortDateFormat, date);
    QCOMPARE(formats.longTimeFormat, time);
    QCOMPARE(formats.decimalSeparator, separator);
    // Whatever the region, the report can hold what they print.
    for (const QString& printed :
         {formats.formatDate(QDate(2026, 9, 27)), formats.formatTime(QTime(19, 58, 6)),
          formats.formatFixed(1234.5, 7, 2)})
        QVERIFY2(Cp1251::canEncode(printed), qPrintable(printed));
}

void RegionalFormatsTest::formatFixed_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("expected");

    QTest::newRow("padded") << 5.0 << 7 << "   5,00";
    // The width is a minimum: this number takes 9 characters, separator included, and is printed
    // whole although the width is 7.
    QTest::newRow("wider than the width") << 123456.789 << 7 << "123456,79";
    // printf rounds the binary value; an exact tie goes to even.
    QTest::newRow("exact tie") << 0.125 << 5 << " 0,12";
    // 0.375 is exact in binary and lies midway between 0.37 and 0.38; the even last digit, 8,
    // wins.
    QTest::newRow("exact tie up to even") << 0.375 << 5 << " 0,38";
    // Midway between -0.62 and -0.63, the even digit 2 wins, so the result moves towards zero; the
    // next row's tie moves away from it.
    QTest::newRow("negative tie") << -0.625 << 5 << "-0,62";
    QTest::newRow("negative tie up to even") << -2.875 << 5 << "-2,88";
    // The double nearest to 2.675 is slightly smaller than it, so this is no tie and rounds down.
    QTest::newRow("just below a tie") << 2.675 << 5 << " 2,67";
    // The sign of a negative zero is printed.
    QTest::newRow("negative zero") << -0.0 << 5 << "-0,00";
    // nextafter gives the next double above 0.125, and that smallest step is enough to turn 0,12
    // into 0,13.
    QTest::newRow("just above a tie") << std::nextafter(0.125, 1.0) << 5 << " 0,13";
}

void RegionalFormatsTest::formatFixed()
{
    QFETCH(double, value);
    QFETCH(int, width);
    QFETCH(QString, expected);

    RegionalFormats formats;
    // The comma differs from the C decimal point, so the rows also show that the separator set
    // here is the one printed.
    formats.decimalSeparator = QLatin1Char(',');
    QCOMPARE(formats.formatFixed(value, width, 2), expected);
}

QTEST_APPLESS_MAIN(RegionalFormatsTest)
#include "RegionalFormatsTest.moc"
