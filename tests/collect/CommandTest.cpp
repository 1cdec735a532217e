#include "CollectCommand.h"
#include "CommandRun.h"
#include "Cp1251.h"
#include "Workbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace CommandRun;

// orin-collect from its arguments to its table, messages and exit status, over a folder of
// reports written by the station's own store.
class CommandTest : public QObject
{
    Q_OBJECT

    using Outcome = CommandOutcome;

    // Results/A1 (written twice, so with a backup), B2, old/B2, an unsaved fallback, a damaged
    // report and a file that is no report.
    void fillResults(const QString& results)
    {
        QVERIFY(!StationReports::write(runOf(QStringLiteral("A1"), 1), results).isEmpty());
        QVERIFY(!StationReports::write(runOf(QStringLiteral("A1"), 2), results).isEmpty());
        QVERIFY(!StationReports::write(runOf(QStringLiteral("B2"), 3), results).isEmpty());
        // The same code in a second folder is what makes both B2 rows carry the remark about other
        // reports.
        QVERIFY(!StationReports::write(runOf(QStringLiteral("B2"), 4), results + "/old").isEmpty());
        // An unsafe code is saved under the store's "unsaved-..." name.
        StationReports::write(runOf(QStringLiteral("C:3"), 5), results);
        // Cut inside the answer of step 31, line 58 of a report without personal data.
        const QByteArray genuine = StationReports::bytes(runOf(QStringLiteral("D4"), 6));
        // Forty bytes off the end leave a file with a report's name and beginning but an
        // incomplete last part, so it must be refused and not skipped.
        QVERIFY(writeFile(results + "/D4.ZK.txt", genuine.left(genuine.size() - 40)));
        QVERIFY(writeFile(results + "/notes.txt", "not a report"));
    }

private slots:
    void tablesTheReportsAndListsTheRefused_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QStringList>("flaggedCodes");

        // D4 is in neither list because it is refused. C:3 appears under its real code although
        // its file has another name, so the code must come from inside the report.
        QTest::newRow("reports and fallbacks")
            << QStringList{} << QStringList{"A1", "B2", "B2", "C:3"} << QStringList{"B2", "B2"};
        // The backup of A1 holds the same code as the report that replaced it, so A1 now appears
        // twice and is flagged like B2.
        QTest::newRow("with the backups")
            << QStringList{"--include-backups"} << QStringList{"A1", "A1", "B2", "B2", "C:3"}
            << QStringList{"A1", "A1", "B2", "B2"};
    }

    void tablesTheReportsAndListsTheRefused()
    {
        QFETCH(QStringList, options);
        QFETCH(QStringList, codes);
        QFETCH(QStringList, flaggedCodes);
        QTemporaryDir dir;
        const QString results = dir.filePath("Results");
        fillResults(results);

        const Outcome o = collect(options << results);
        // One bad file changes the status but does not stop the table: the other reports are still
        // expected in it below.
        QCOMPARE(o.status, int(CollectCommand::SomeRefused));
        const QString refused = QStringLiteral("отклонён: «%1»: строка 58: ")
                                    .arg(QDir::toNativeSeparators(results + "/D4.ZK.txt"));
        QVERIFY2(o.err.contains(refused), qPrintable(o.err));
        // Exactly one refusal, so notes.txt must not be counted as a damaged report.
        QCOMPARE(o.err.count(QStringLiteral("отклонён:")), 1);

        const QStringList table = rows(o.out);
        QVERIFY(table[0].startsWith(QStringLiteral("source_file,date,code,name,")));
        // Index 2 is the code, after source_file and date. Sorting keeps the order of the rows out
        // of the comparison.
        QStringList found = column(table, 2);
        found.sort();
        QCOMPARE(found, codes);
        QStringList flagged;
        for (const QString& row : table.mid(1)) {
            // The remark is searched for in the whole row, so the test does not depend on which
            // column holds it.
            if (row.contains(QStringLiteral("есть и в других отчётах")))
                flagged << row.split(QLatin1Char(','))[2];
        }
        flagged.sort();
        QCOMPARE(flagged, flaggedCodes);
        QVERIFY(o.err.contains(QStringLiteral("отклонено файлов: 1")));
    }

    void aFolderGivenTwiceOrInsideAnotherIsReadOnce()
    {
        QTemporaryDir dir;
        StationReports::write(runOf(QStringLiteral("A1"), 1), dir.path());
        StationReports::write(runOf(QStringLiteral("B2"), 1), dir.filePath("sub"));
        // The subfolder comes before its parent, and the parent is repeated with a trailing slash,
        // so neither the order nor the spelling of a path may produce a second reading.
        const Outcome o = collect({dir.filePath("sub"), dir.path(), dir.path() + "/"});
        QCOMPARE(o.status, int(CollectCommand::AllRead));
        // The heading and two reports.
        QCOMPARE(rows(o.out).size(), 1 + 2);
    }

    // What a folder or a file given on the command line yields: dot-files are reports too;
    // everything that is not read is named on standard error with the reason.
    void readsFilesAndFoldersAndSaysWhatItSkips_data()
    {
        QTest::addColumn<QStringList>("arguments"); // under the fixture's folder
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QStringList>("skipped"); // "name|reason"
        QTest::addColumn<QStringList>("refused"); // "name|reason"
        QTest::addColumn<int>("status");

        // The link to a folder is named but not followed. Following it would bring the code E5
        // into the table, which no row expects.
        const QStringList notRead{"Results/A1.ZK.txt.1.bak|резервная копия",
                                  "Results/notes.txt|не отчёт", "Results/sub|ссылка на папку"};
        // These two have a report's name but no content that can be read, so they are refusals and
        // turn the status into SomeRefused.
        const QStringList unreadable{"Results/F.ZK.txt|не обычный файл",
                                     "Results/L.ZK.txt|ссылка на файл, которого нет"};
        QTest::newRow("a folder") << QStringList{"Results"} << QStringList{".hidden", "A1"}
                                  << notRead << unreadable << int(CollectCommand::SomeRefused);
        // Files given by name are read without looking at their neighbours, so the pipe, the
        // broken link and the notes go unmentioned.
        QTest::newRow("report files") << QStringList{"Results/A1.ZK.txt", "Results/.hidden.ZK.txt"}
                                      << QStringList{".hidden", "A1"} << QStringList{}
                                      << QStringList{} << int(CollectCommand::AllRead);
        // A1 is read once, as a file, and reported as the same file when the folder yields it
        // again.
        QTest::newRow("a file and its folder")
            << QStringList{"Results/A1.ZK.txt", "Results"} << QStringList{".hidden", "A1"}
            << notRead + QStringList{"Results/A1.ZK.txt|тот же файл"} << unreadable
            << int(CollectCommand::SomeRefused);
        // Even when named directly, a backup is only skipped, with the option that would include
        // it. The table is then left with its heading alone, and the status is still AllRead.
        QTest::newRow("a backup without --include-backups")
            << QStringList{"Results/A1.ZK.txt.1.bak"} << QStringList{}
            << QStringList{"Results/A1.ZK.txt.1.bak|--include-backups"} << QStringList{}
            << int(CollectCommand::AllRead);
    }

    void readsFilesAndFoldersAndSaysWhatItSkips()
    {
#ifndef Q_OS_UNIX
        QSKIP("the fixture needs a named pipe and symbolic links");
#else
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, codes);
        QFETCH(QStringList, skipped);
        QFETCH(QStringList, refused);
        QFETCH(int, status);
        QTemporaryDir dir;
        const QString results = dir.filePath("Results");
        QVERIFY(!StationReports::write(runOf(QStringLiteral("A1"), 1), results).isEmpty());
        // Writing A1 again creates the A1.ZK.txt.1.bak that the expected lists name.
        QVERIFY(!StationReports::write(runOf(QStringLiteral("A1"), 2), results).isEmpty());
        QVERIFY(!StationReports::write(runOf(QStringLiteral(".hidden"), 3), results).isEmpty());
        // This report can be reached only through the link Results/sub made below.
        QVERIFY(!StationReports::write(runOf(QStringLiteral("E5"), 4), dir.filePath("other"))
                     .isEmpty());
        QVERIFY(writeFile(results + "/notes.txt", "not a report"));
        QVERIFY(QFile::link(dir.filePath("other"), results + "/sub"));
        // The target is never created, so the link points nowhere.
        QVERIFY(QFile::link(dir.filePath("gone.ZK.txt"), results + "/L.ZK.txt"));
        // Opening a pipe for reading waits until somebody writes to it. The collector therefore
        // has to recognise it by its type; otherwise this test would hang.
        QCOMPARE(mkfifo(QFile::encodeName(results + "/F.ZK.txt").constData(), 0600), 0);

        QStringList paths;
        for (const QString& argument : arguments)
            paths << dir.filePath(argument);
        const Outcome o = collect(paths);
        QCOMPARE(o.status, status);
        QStringList found = column(rows(o.out), 2);
        found.sort();
        QCOMPARE(found, codes);
        // Finds each expected line by its prefix and path, then looks for the reason in the rest
        // of that line only. For "Results/notes.txt|не отчёт" it searches for "пропущен:
        // «…/Results/notes.txt»: " and then for "не отчёт". A failed check leaves just the lambda;
        // the test is marked failed but runs on.
        const auto expectLines = [&](const char* prefix, const QStringList& expected) {
            for (const QString& item : expected) {
                const QStringList parts = item.split(QLatin1Char('|'));
                const QString line =
                    QStringLiteral("%1: «%2»: ").arg(prefix, dir.filePath(parts[0]));
                const qsizetype at = o.err.indexOf(line);
                QVERIFY2(at >= 0, qPrintable(line + "\n" + o.err));
                const QString rest = o.err.mid(at + line.size()).section(QLatin1Char('\n'), 0, 0);
                QVERIFY2(rest.contains(parts[1]), qPrintable(rest));
            }
            // The count rules out messages nobody expected. The colon in the search text keeps the
            // total, "пропущено: ", from being counted as one more skipped file.
            QCOMPARE(o.err.count(QString::fromUtf8(prefix) + QStringLiteral(": ")),
                     expected.size());
        };
        expectLines("пропущен", skipped);
        expectLines("отклонён", refused);
        // The line break ends the number, so 3 cannot match 30.
        QVERIFY2(o.err.contains(QStringLiteral("пропущено: %1\n").arg(skipped.size())),
                 qPrintable(o.err));
#endif
    }

    // A file name that holds a line break or another control character keeps its message on
    // one line.
    void namesInMessagesStayOnOneLine()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows file names cannot hold a line break or an escape character");
#endif
        QTemporaryDir dir;
        // A report's name with only a line break as content, so this file is refused, while the
        // next one is skipped.
        QVERIFY(writeFile(dir.filePath("cut\nR-1.ZK.txt"), "\r\n"));
        QVERIFY(writeFile(dir.filePath("notes\x1b[2J.txt"), "x"));
        const Outcome o = collect({dir.path()});
        QCOMPARE(o.status, int(CollectCommand::SomeRefused));
        const QStringList lines = o.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The two messages and one line more. A raw line break in the first name would split its
        // message and make four.
        QCOMPARE(lines.size(), 3);
        // The order is part of the check: the skipped file is told before the refused one.
        QVERIFY2(lines[0].startsWith(
                     QStringLiteral("пропущен: «%1»: ").arg(dir.filePath("notes\\x1b[2J.txt"))),
                 qPrintable(lines[0]));
        QVERIFY2(lines[1].startsWith(
                     QStringLiteral("отклонён: «%1»: ").arg(dir.filePath("cut\\nR-1.ZK.txt"))),
                 qPrintable(lines[1]));
    }

    // Each row is a run of bytes expected somewhere in the table, separators included, so it
    // checks neighbouring cells and their order together.
    void optionsReachTheTable_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("row");

        // Given the station's locale, the date 22.12.2026 turns into 2026-12-22. The number 754.25
        // fits the times beside it: from 09:30:00 to 09:42:34 is 12 minutes 34 seconds, or 754
        // seconds.
        QTest::newRow("dates in ISO 8601 with the station's locale")
            << QStringList{"--locale", "ru_RU"}
            << QByteArray(",2026-12-22,R-001,Иванова А. П.,09:30:00,09:42:34,754.25,");
        // Without --locale the date stays as the station wrote it.
        QTest::newRow("tab-separated")
            << QStringList{"--format", "tsv"} << QByteArray("\t22.12.2026\tR-001\t");
        // The expected bytes are encoded the same way, since this output is not UTF-8.
        QTest::newRow("Windows-1251")
            << QStringList{"--encoding", "windows-1251"}
            << QByteArray(",22.12.2026,R-001,") + Cp1251::encode(u"Иванова А. П.") + ",";
    }

    void optionsReachTheTable()
    {
        QFETCH(QStringList, options);
        QFETCH(QByteArray, row);
        QTemporaryDir dir;
        StationRun run;
        run.formats = RegionalFormats::fromLocale(QLocale("ru_RU"));
        // The Russian locale has a decimal comma. With a point in the report, --locale ru_RU must
        // still yield 754.25.
        run.formats.decimalSeparator = QLatin1Char('.');
        QVERIFY(!StationReports::write(run, dir.path()).isEmpty());
        const Outcome o = collect(options << dir.path());
        QCOMPARE(o.status, int(CollectCommand::AllRead));
        QVERIFY2(o.out.contains(row), o.out.constData());
        // UTF-8 tables, the tab-separated one included, begin with the byte-order mark; a
        // Windows-1251 table must not.
        QCOMPARE(o.out.startsWith("\xEF\xBB\xBF"), !options.contains("windows-1251"));
    }

    // Read in another locale's formats, the date is refused rather than read another way.
    void aDateOfAnotherLocaleIsRefused()
    {
        QTemporaryDir dir;
        StationRun run;
        run.formats = RegionalFormats::fromLocale(QLocale("ru_RU"));
        const QString path = StationReports::write(run, dir.path());
        const Outcome o = collect({"--locale", "en_US", dir.path()});
        QCOMPARE(o.status, int(CollectCommand::SomeRefused));
        QVERIFY2(
            o.err.contains(QStringLiteral("«%1»: строка 1: ").arg(QDir::toNativeSeparators(path))),
            qPrintable(o.err));
    }

    // The message column is only a fragment, usually the offending value or option, so the wording
    // around it may change freely.
    void refusesWrongOptions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");

        QTest::newRow("no folder") << QStringList{} << QStringLiteral("не указаны");
        QTest::newRow("missing folder")
            << QStringList{"/nonexistent/x"} << QStringLiteral("нет такого файла или папки");
        QTest::newRow("unknown option")
            << QStringList{"--frobnicate", "."} << QStringLiteral("неизвестный параметр");
        QTest::newRow("format") << QStringList{"--format", "xls", "."} << QStringLiteral("xls");
        // Each option is accepted alone in other tests; it is the pair that must be refused.
        QTest::newRow("excel-ru with tsv")
            << QStringList{"--excel-ru", "--format", "tsv", "."} << QStringLiteral("--excel-ru");
        QTest::newRow("encoding") << QStringList{"--encoding", "koi8-r", "."}
                                  << QStringLiteral("koi8-r");
        // The name alone decides: no such report has been created by the test. The same goes for
        // the backup name given to --chart.
        QTest::newRow("output over a report")
            << QStringList{"-o", "A1.ZK.txt", "."} << QStringLiteral("имя отчёта");
        QTest::newRow("chart over a backup")
            << QStringList{"--chart", "A1.ZK.txt.2.bak", "."} << QStringLiteral("имя отчёта");
        QTest::newRow("locale") << QStringList{"--locale", "xx_YY", "."} << QStringLiteral("xx_YY");
    }

    void refusesWrongOptions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const Outcome o = collect(arguments);
        // Failed is the status for a command that could not be carried out, as opposed to
        // SomeRefused, where a table was still made.
        QCOMPARE(o.status, int(CollectCommand::Failed));
        QVERIFY2(o.err.contains(message), qPrintable(o.err));
        // Nothing may reach standard output, so a redirected file never receives part of a table.
        QVERIFY(o.out.isEmpty());
    }

    // A workbook goes to a file; a build without libxlsxwriter says in one line that it has
    // none.
    void aWorkbookNeedsAFileAndABuildThatWritesIt()
    {
        // The command fails in either kind of build, only for a different reason, so the test runs
        // whether or not the library is there.
        const Outcome o = collect({"--format", "xlsx", "."});
        QCOMPARE(o.status, int(CollectCommand::Failed));
        QVERIFY2(o.err.contains(Workbook::available() ? QStringLiteral("укажите его в -o")
                                                      : QStringLiteral("без libxlsxwriter")),
                 qPrintable(o.err));
        QCOMPARE(o.err.count(QLatin1Char('\n')), 1);
        QVERIFY(o.out.isEmpty());
    }

    void writesFilesAndLeavesTheReportsAlone()
    {
        QTemporaryDir dir;
        const QString results = dir.filePath("Results");
        fillResults(results);
        const auto before = snapshot(results);

        const QString table = dir.filePath("out/table.csv");
        const QString chart = dir.filePath("out/profiles.svg");
        const QString codebook = dir.filePath("out/codebook.csv");
        QDir().mkpath(dir.filePath("out"));
        const Outcome o = collect({"-o", table, "--chart", chart, "--codebook", codebook,
                                   "--summary", "--excel-ru", results});
        QCOMPARE(o.status, int(CollectCommand::SomeRefused));
        QCOMPARE(snapshot(results), before);

        QFile csv(table);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QStringList lines = rows(csv.readAll());
        QCOMPARE(lines.size(), 1 + 4);
        QVERIFY(lines[0].startsWith(QStringLiteral("source_file;date;code;")));
        QVERIFY(QFileInfo(chart).size() > 0);
        // The codebook is written as the table is.
        QFile book(codebook);
        QVERIFY(book.open(QIODevice::ReadOnly));
        QVERIFY(rows(book.readAll())[0].startsWith(QStringLiteral("column;type;meaning;")));
        // The summary goes to the standard output, the table to its file.
        const QString summary = QString::fromUtf8(o.out);
        QVERIFY2(summary.startsWith(QStringLiteral("Шкала")), qPrintable(summary));
        QCOMPARE(summary.section(QStringLiteral("\n\n"), 0, 0).count(QLatin1Char('\n')), 7);
    }

    // The two sizes only enclose the point where progress starts: 3 reports stay quiet and 301 do
    // not. The exact limit is left open.
    void showsProgressOnLargeFolders_data()
    {
        QTest::addColumn<int>("reports");
        QTest::addColumn<bool>("progress");
        QTest::newRow("a few") << 3 << false;
        QTest::newRow("several hundred") << 301 << true;
    }

    void showsProgressOnLargeFolders()
    {
        QFETCH(int, reports);
        QFETCH(bool, progress);
        QTemporaryDir dir;
        for (int i = 0; i < reports; ++i) {
            // The bytes are written directly under numbered names, from 0.ZK.txt upwards, without
            // going through the station's store.
            QVERIFY(writeFile(dir.filePath(QStringLiteral("%1.ZK.txt").arg(i)),
                              StationReports::bytes(runOf(QString::number(i), i))));
        }
        const Outcome o = collect({"-o", dir.filePath("t.csv"), dir.path()});
        QCOMPARE(o.status, int(CollectCommand::AllRead));
        // One arg() fills both places of %1, giving "301 из 301". The leading carriage return
        // rewrites the line in place, and only the finished count ends with a line feed.
        QCOMPARE(o.err.contains(QStringLiteral("\rЧтение отчётов: %1 из %1\n").arg(reports)),
                 progress);
    }
};

// Only a QCoreApplication is created, so everything tested here, the chart included, has to work
// without a display.
QTEST_GUILESS_MAIN(CommandTest)
#include "CommandTest.moc"
