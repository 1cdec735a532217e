/*
 * Tests which report codes isSafeReportCode() accepts as part of a file name. The rows come in two
 * blocks, accepted codes first and refused ones after them, often as near pairs that differ in one
 * detail, such as 64 against 65 characters. The test slot compares the function's answer with the
 * row's flag.
 */
#include "ReportCode.h"

#include <QTest>

class ReportCodeTest : public QObject
{
    Q_OBJECT

private slots:
    void isSafeReportCode_data();
    void isSafeReportCode();
};

void ReportCodeTest::isSafeReportCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("safe");

    QTest::newRow("Cyrillic and digits") << QStringLiteral("К-17") << true;
    QTest::newRow("blank, underscore and dot inside") << QStringLiteral("Цех 3_a.b") << true;
    QTest::newRow("device name as part of a word") << QStringLiteral("CONSOLE") << true;
    QTest::newRow("COM10 is no device") << QStringLiteral("COM10") << true;
    QTest::newRow("COM without a digit") << QStringLiteral("COM.txt") << true;
    // The part before the first dot is "NUL x", which is not a device name although it begins with
    // one.
    QTest::newRow("device name, blank, more text") << QStringLiteral("NUL x.txt") << true;
    // A device name counts before the first dot, not after it: this code passes, while
    // "aux.tar.gz" is refused.
    QTest::newRow("device name inside an extension") << QStringLiteral("a.CON") << true;
    QTest::newRow("64 characters") << QString(64, QLatin1Char('x')) << true;
    // ".ZK.txt" follows the code, so Windows keeps a trailing dot or blank of it.
    QTest::newRow("trailing dot") << QStringLiteral("abc.") << true;
    QTest::newRow("trailing blank") << QStringLiteral("abc ") << true;
    QTest::newRow("dot") << QStringLiteral(".") << true;
    QTest::newRow("dot dot") << QStringLiteral("..") << true;
    QTest::newRow("CONIN without its dollar") << QStringLiteral("CONIN") << true;
    QTest::newRow("CONOUT$ and more") << QStringLiteral("CONOUT$1") << true;

    QTest::newRow("empty") << QString() << false;
    QTest::newRow("65 characters") << QString(65, QLatin1Char('x')) << false;
    QTest::newRow("slash") << QStringLiteral("../a") << false;
    QTest::newRow("backslash") << QStringLiteral("a\\b") << false;
    // Iterating over a QByteArray leaves out the terminating null that a plain string literal
    // would add, so this makes seven rows, one per character.
    for (const char c : QByteArray("<>:\"|?*"))
        QTest::addRow("character %c", c) << QStringLiteral("a%1b").arg(QLatin1Char(c)) << false;
    QTest::newRow("tab") << QStringLiteral("a\tb") << false;
    QTest::newRow("line feed") << QStringLiteral("a\nb") << false;
    QTest::newRow("DEL") << QStringLiteral("a\x7F") << false;
    QTest::newRow("CON") << QStringLiteral("CON") << false;
    QTest::newRow("con.txt") << QStringLiteral("con.txt") << false;
    // Device names are matched without regard to case, as "con.txt" and "prn" show too.
    QTest::newRow("Lpt1") << QStringLiteral("Lpt1") << false;
    QTest::newRow("COM0") << QStringLiteral("COM0") << false;
    QTest::newRow("aux with two extensions") << QStringLiteral("aux.tar.gz") << false;
    // Blanks between the device name and the dot don't disguise it: "nul " still counts as nul.
    QTest::newRow("nul blank extension") << QStringLiteral("nul .x") << false;
    QTest::newRow("PRN") << QStringLiteral("prn") << false;
    QTest::newRow("CONIN$") << QStringLiteral("CONIN$") << false;
    QTest::newRow("conout$ with an extension") << QStringLiteral("conout$.log") << false;
    QTest::newRow("CONIN$ with a blank") << QStringLiteral("CONIN$ ") << false;
    // A trailing dot is fine after "abc" but doesn't rescue a device name.
    QTest::newRow("device name with a trailing dot") << QStringLiteral("CON.") << false;
    // Windows takes the superscript one for a digit in COM names, so a check for 0 to 9 alone
    // would let this through.
    QTest::newRow("COM with a superscript digit") << QStringLiteral("COM\u00B9") << false;
}

void ReportCodeTest::isSafeReportCode()
{
    QFETCH(QString, code);
    QFETCH(bool, safe);
    QCOMPARE(::isSafeReportCode(code), safe);
}

QTEST_APPLESS_MAIN(ReportCodeTest)
#include "ReportCodeTest.moc"
