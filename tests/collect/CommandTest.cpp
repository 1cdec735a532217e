#include "CollectCommand.h"
#include "Cp1251.h"
#include "StationReports.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// orin-collect from its arguments to its table, messages and exit status, over a folder of
// reports written by the station's own store.
class CommandTest : public QObject
{
    Q_OBJECT

    struct Outcome
    {
        int status = -1;
        QByteArray out;
        QString err;
    };

    static Outcome collect(QStringList arguments)
    {
        QBuffer out;
        QBuffer err;
        out.open(QIODevice::WriteOnly);
        err.open(QIODevice::WriteOnly);
        arguments.prepend(QStringLiteral("orin-collect"));
        Outcome o;
        o.status = CollectCommand::run(arguments, out, err);
        o.out = out.data();
        o.err = QString::fromUtf8(err.data());
        return o;
    }

    static StationRun runOf(const QString& code, int seed)
    {
        StationRun r;
        r.code = code;
        r.answers = StationReports::varied(seed);
        return r;
    }

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Results/A1 (written twice, so with a backup), B2, old/B2, an unsaved fallback, a damaged
    // report and a file that is no report.
    void fillResults(const QString& results)
    {
        QVERIFY(!StationReports::write(runOf(QStringLiteral("A1"), 1), results).isEmpty());
        QVERIFY(!StationReports::write(runOf(QStringLiteral("A1"), 2), results).isEmpty());
        QVERIFY(!StationReports::write(runOf(QStringLiteral("B2"), 3), results).isEmpty());
        QVERIFY(!StationReports::write(runOf(QStringLiteral("B2"), 4), results + "/old").isEmpty());
        // An unsafe code is saved under the store's "unsaved-..." name.
        StationReports::write(runOf(QStringLiteral("C:3"), 5), results);
        // Cut inside the answer of step 31, line 58 of a report without personal data.
        const QByteArray genuine = StationReports::bytes(runOf(QStringLiteral("D4"), 6));
        writeFile(results + "/D4.ZK.txt", genuine.left(genuine.size() - 40));
        writeFile(results + "/notes.txt", "not a report");
    }

    static QStringList rows(const QByteArray& table)
    {
        QStringList lines = QString::fromUtf8(table.sliced(3)).split(QStringLiteral("\r\n"));
        lines.removeLast();
        return lines;
    }

    static QStringList column(const QStringList& rows, int index)
    {
        QStringList cells;
        for (const QString& row : rows.mid(1))
            cells << row.split(QLatin1Char(','))[index];
        return cells;
    }

    static QMap<QString, QByteArray> snapshot(const QString& folder)
    {
        QMap<QString, QByteArray> files;
        QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info = it.nextFileInfo();
            QFile file(info.filePath());
            file.open(QIODevice::ReadOnly);
            files[info.filePath()] =
                QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256) +
                QByteArray::number(info.lastModified().toMSecsSinceEpoch()) +
                QByteArray::number(int(info.permissions()));
        }
        return files;
    }

private slots:
    void tablesTheReportsAndListsTheRefused_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QStringList>("flaggedCodes");

        QTest::newRow("reports and fallbacks")
            << QStringList{} << QStringList{"A1", "B2", "B2", "C:3"} << QStringList{"B2", "B2"};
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
        QCOMPARE(o.status, int(CollectCommand::SomeRefused));
        const QString refused = QStringLiteral("отклонён: %1: строка 58: ")
                                    .arg(QDir::toNativeSeparators(results + "/D4.ZK.txt"));
        QVERIFY2(o.err.contains(refused), qPrintable(o.err));
        QCOMPARE(o.err.count(QStringLiteral("отклонён:")), 1);

        const QStringList table = rows(o.out);
        QVERIFY(table[0].startsWith(QStringLiteral("source_file,date,code,name,")));
        QStringList found = column(table, 2);
        found.sort();
        QCOMPARE(found, codes);
        QStringList flagged;
        for (const QString& row : table.mid(1)) {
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
        const Outcome o = collect({dir.filePath("sub"), dir.path(), dir.path() + "/"});
        QCOMPARE(o.status, int(CollectCommand::AllRead));
        QCOMPARE(rows(o.out).size(), 1 + 2);
    }

    void optionsReachTheTable_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("row");

        QTest::newRow("dates in ISO 8601 with the station's locale")
            << QStringList{"--locale", "ru_RU"}
            << QByteArray(",2026-12-22,R-001,Иванова А. П.,09:30:00,09:42:34,754.25,");
        QTest::newRow("tab-separated")
            << QStringList{"--format", "tsv"} << QByteArray("\t22.12.2026\tR-001\t");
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
        run.formats.decimalSeparator = QLatin1Char('.');
        QVERIFY(!StationReports::write(run, dir.path()).isEmpty());
        const Outcome o = collect(options << dir.path());
        QCOMPARE(o.status, int(CollectCommand::AllRead));
        QVERIFY2(o.out.contains(row), o.out.constData());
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
        QVERIFY2(o.err.contains(QDir::toNativeSeparators(path) + QStringLiteral(": строка 1: ")),
                 qPrintable(o.err));
    }

    void refusesWrongOptions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");

        QTest::newRow("no folder") << QStringList{} << QStringLiteral("не указана");
        QTest::newRow("missing folder")
            << QStringList{"/nonexistent/x"} << QStringLiteral("папка не найдена");
        QTest::newRow("unknown option")
            << QStringList{"--frobnicate", "."} << QStringLiteral("неизвестный параметр");
        QTest::newRow("format") << QStringList{"--format", "xls", "."} << QStringLiteral("xls");
        QTest::newRow("excel-ru with tsv")
            << QStringList{"--excel-ru", "--format", "tsv", "."} << QStringLiteral("--excel-ru");
        QTest::newRow("encoding") << QStringList{"--encoding", "koi8-r", "."}
                                  << QStringLiteral("koi8-r");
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
        QCOMPARE(o.status, int(CollectCommand::Failed));
        QVERIFY2(o.err.contains(message), qPrintable(o.err));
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
        QDir().mkpath(dir.filePath("out"));
        const Outcome o =
            collect({"-o", table, "--chart", chart, "--summary", "--excel-ru", results});
        QCOMPARE(o.status, int(CollectCommand::SomeRefused));
        QCOMPARE(snapshot(results), before);

        QFile csv(table);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QStringList lines = rows(csv.readAll());
        QCOMPARE(lines.size(), 1 + 4);
        QVERIFY(lines[0].startsWith(QStringLiteral("source_file;date;code;")));
        QVERIFY(QFileInfo(chart).size() > 0);
        // The summary goes to the standard output, the table to its file.
        const QString summary = QString::fromUtf8(o.out);
        QVERIFY2(summary.startsWith(QStringLiteral("Шкала")), qPrintable(summary));
        QCOMPARE(summary.count(QLatin1Char('\n')), 8);
    }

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
            writeFile(dir.filePath(QStringLiteral("%1.ZK.txt").arg(i)),
                      StationReports::bytes(runOf(QString::number(i), i)));
        }
        const Outcome o = collect({"-o", dir.filePath("t.csv"), dir.path()});
        QCOMPARE(o.status, int(CollectCommand::AllRead));
        QCOMPARE(o.err.contains(QStringLiteral("\rЧтение отчётов: %1 из %1\n").arg(reports)),
                 progress);
    }
};

QTEST_GUILESS_MAIN(CommandTest)
#include "CommandTest.moc"
