/*
 * Checks the two helpers that put file names and file failures into messages. Quoting is tested
 * from a table of names and expected texts, while the failures are real ones, provoked in a
 * temporary folder and then described by fileProblem.
 */
#include "CommandLine.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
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

        // Backslashes that belong to the name stay single, as the path shows.
        QTest::newRow("plain, Cyrillic and a Windows path kept")
            << QStringLiteral("C:\\Отчёты\\R-1.ZK.txt")
            << QStringLiteral("«C:\\Отчёты\\R-1.ZK.txt»");
        QTest::newRow("line feed and carriage return")
            << QStringLiteral("a\nb\rc") << QStringLiteral("«a\\nb\\rc»");
        QTest::newRow("tab") << QStringLiteral("a\tb") << QStringLiteral("«a\\tb»");
        // Control characters become \x and two hex digits, and the printable rest of the sequence,
        // here [2J, stays readable.
        QTest::newRow("escape and delete")
            << QStringLiteral("a\x1b[2J\x7f") << QStringLiteral("«a\\x1b[2J\\x7f»");
        // This string holds one character, the NUL, unlike the empty name of the last row.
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

    // A file that cannot be written is told in Russian: the folder that is missing (or is a
    // file), else what kind of failure it was, never Qt's English error text.
    void fileProblemsAreToldInRussian()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // An ordinary file, used below as if it were a folder.
        QFile plain(dir.filePath(QStringLiteral("plain.txt")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        const struct
        {
            QString path;
            QString problem;
        } cases[] = {
            {dir.filePath(QStringLiteral("нет/table.csv")),
             QStringLiteral("нет папки ") + CommandLine::quoted(QDir::toNativeSeparators(
                                                dir.filePath(QStringLiteral("нет"))))},
            {dir.filePath(QStringLiteral("plain.txt/table.csv")),
             QStringLiteral("нет папки ") + CommandLine::quoted(QDir::toNativeSeparators(
                                                dir.filePath(QStringLiteral("plain.txt"))))},
            {dir.path(), QStringLiteral("файл не открывается: нет права доступа или он занят")},
        };
        for (const auto& c : cases) {
            QFile file(c.path);
            // The open has to fail first, since fileProblem describes the failure of the QFile it
            // is given. A folder cannot be opened for writing even by root, so the last case does
            // not depend on the user's rights.
            QVERIFY(!file.open(QIODevice::WriteOnly));
            QCOMPARE(CommandLine::fileProblem(file), c.problem);
        }
    }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "CommandLineTest.moc"
