#include "CommandLine.h"

#include <QTest>

// The conventions the command-line programs share.
class CommandLineTest : public QObject
{
    Q_OBJECT

private slots:
    void namesAreQuotedOnOneLine_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("quoted");

        QTest::newRow("plain, Cyrillic and a Windows path kept")
            << QStringLiteral("C:\\Отчёты\\R-1.ZK.txt")
            << QStringLiteral("«C:\\Отчёты\\R-1.ZK.txt»");
        QTest::newRow("line feed and carriage return")
            << QStringLiteral("a\nb\rc") << QStringLiteral("«a\\nb\\rc»");
        QTest::newRow("tab") << QStringLiteral("a\tb") << QStringLiteral("«a\\tb»");
        QTest::newRow("escape and delete")
            << QStringLiteral("a\x1b[2J\x7f") << QStringLiteral("«a\\x1b[2J\\x7f»");
        QTest::newRow("NUL") << QString(QChar(0)) << QStringLiteral("«\\x00»");
        QTest::newRow("C1 control") << QString(QChar(0x85)) << QStringLiteral("«\\x85»");
        QTest::newRow("line separator") << QString(QChar(0x2028)) << QStringLiteral("«\\u2028»");
        QTest::newRow("empty") << QString() << QStringLiteral("«»");
    }

    void namesAreQuotedOnOneLine()
    {
        QFETCH(QString, name);
        QFETCH(QString, quoted);
        QCOMPARE(CommandLine::quoted(name), quoted);
    }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "CommandLineTest.moc"
