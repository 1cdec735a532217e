#include "CollectCommand.h"
#include "CommandRun.h"
#include "InterruptedRuns.h"
#include "JournalRig.h"
#include "StationLocale.h"
#include "SystemFileSystem.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace CommandRun;

// Which run and station each row is: the run id from the journal, the times file or the
// report's bytes; the station from the folder given; the long table, a row per item, joined to
// the table by run_id; and --locale auto, each folder read in the regional settings its reports
// were printed in.
class RunKeysTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QStringList m_stations; // two stations' results, each with a run of code A1 (journal, times)
    QString m_bare;         // reports alone: B1, and a copy of it

    static QString text(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // The data rows as maps from the column's name.
    static QList<QMap<QString, QString>> records(const QByteArray& csv)
    {
        const CsvRows rows = parseCsv(csv);
        QList<QMap<QString, QString>> records;
        for (const QList<CsvField>& row : rows.mid(1)) {
            QMap<QString, QString> record;
            for (qsizetype c = 0; c < row.size(); ++c)
                record[rows[0][c].text] = row[c].text;
            records << record;
        }
        return records;
    }

    static QByteArray bytesOf(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static StationRun printedIn(const char* code, const char* locale, QDate date)
    {
        StationRun run = runOf(QString::fromLatin1(code), 1);
        run.formats = RegionalFormats::fromLocale(QLocale(QString::fromLatin1(locale)));
        run.date = date;
        run.start = QTime(10, 0);
        return run;
    }

private slots:
    void initTestCase()
    {
        for (const char* station : {"station1", "station2"}) {
            // One respondent at two stations: the same code, two runs.
            const QString root = m_dir.filePath(QString::fromLatin1(station));
            JournalRig r(root, systemFileSystem());
            r.startRun(QStringLiteral("A1"));
            r.answerUpTo(36);
            r.send(StationEvent{StationEvent::ContinueClicked});
            m_stations << root + "/Results";
        }
        m_bare = m_dir.filePath("bare");
        const QString b1 = StationReports::write(runOf(QStringLiteral("B1"), 3), m_bare);
        QVERIFY(!b1.isEmpty());
        QVERIFY(writeFile(m_bare + "/copy/B1.ZK.txt", bytesOf(b1)));
    }

    // A station's run has the id its journal opens with and its times file ends with, and the
    // folder given as its station.
    void runIdFromTheJournalAndTheTimes()
    {
        const CommandOutcome o = collect(m_stations);
        QCOMPARE(o.status, int(CollectCommand::AllRead));
        const auto rows = records(o.out);
        QCOMPARE(rows.size(), 2);
        int station = 0;
        const QRegularExpression opening(QStringLiteral("прохождение: ([0-9a-f-]{36})"));
        for (const auto& row : rows) {
            const QString results = m_stations[station++];
            const QString stem = results + "/" + row["code"];
            const QString journalId = opening.match(text(stem + ".ZK.journal.txt")).captured(1);
            QVERIFY2(!journalId.isEmpty(), qPrintable(text(stem + ".ZK.journal.txt").left(300)));
            QCOMPARE(row["run_id"], journalId);
            QVERIFY(text(stem + ".ZK.times.csv").contains("," + journalId + ","));
            QCOMPARE(row["station"], QDir::toNativeSeparators(results));
        }
        QVERIFY(rows[0]["run_id"] != rows[1]["run_id"]);
    }

    // Without them, the id is the report's bytes' own: the same on every reading, the same for
    // a copy (both flagged), another for other bytes; a file named alone has no station.
    void runIdFromTheReportsBytes()
    {
        const CommandOutcome first = collect({m_bare});
        const CommandOutcome again = collect({m_bare});
        const auto rows = records(first.out);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(records(again.out)[0]["run_id"], rows[0]["run_id"]);
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-5[0-9a-f]{3}-"))
                    .match(rows[0]["run_id"])
                    .hasMatch());
        QCOMPARE(rows[1]["run_id"], rows[0]["run_id"]);
        QVERIFY2(rows[0]["flags"].contains(
                     QStringLiteral("прохождение %1 то же, что в отчётах").arg(rows[0]["run_id"])),
                 qPrintable(rows[0]["flags"]));
        const auto other = records(collect({m_bare + "/B1.ZK.txt", m_stations[0]}).out);
        QCOMPARE(other[0]["station"], QString());
        QVERIFY(other[0]["run_id"] != other[1]["run_id"]);
    }

    // The long table: 36 rows per report, each run's rows joined 1:1 to its row of the table,
    // with the same points and times.
    void longTableJoinsOnRunId()
    {
        QTemporaryDir out;
        const QString table = out.filePath("table.csv");
        const QString longTable = out.filePath("long.csv");
        const CommandOutcome o = collect(QStringList{"-o", table, "--long", longTable} +
                                         m_stations + QStringList{m_bare + "/B1.ZK.txt"});
        QCOMPARE(o.status, int(CollectCommand::AllRead));
        const auto rows = records(bytesOf(table));
        const auto items = records(bytesOf(longTable));
        QCOMPARE(parseCsv(bytesOf(longTable))[0].size(), 13);
        QCOMPARE(items.size(), rows.size() * 36);
        QMap<QString, QMap<QString, QString>> byRun;
        for (const auto& row : rows)
            byRun[row["run_id"]] = row;
        QCOMPARE(byRun.size(), rows.size()); // one row per run id, though A1 ran twice
        int joined = 0;
        for (const auto& item : items) {
            const QString step = QStringLiteral("q%1").arg(item["step"].toInt(), 2, 10, QChar('0'));
            const auto& row = byRun[item["run_id"]];
            QCOMPARE(item["code"], row["code"]);
            QCOMPARE(item["point"], row[step]);
            QCOMPARE(item["first_choice_ms"], row[step + "_first_choice_ms"]);
            QCOMPARE(item["changes"], row[step + "_changes"]);
            QCOMPARE(item["scale"].isEmpty(), item["step"] == "27");
            // The onset and the input come with the times file only.
            QCOMPARE(item["onset_ms"].isEmpty(), row["code"] == "B1");
            ++joined;
        }
        QCOMPARE(joined, 36 * 3);
        QCOMPARE(items[35]["step"], QStringLiteral("36"));
        QCOMPARE(items[35]["part"], QStringLiteral("4"));
    }

    // A Russian and an American station in one pass: each folder in its own settings, the
    // dates in ISO form; a folder none reads is refused with its reason.
    void localeAutoPerFolder()
    {
        const QString ru = m_dir.filePath("auto/ru");
        const QString en = m_dir.filePath("auto/en");
        const QString odd = m_dir.filePath("auto/odd");
        QVERIFY(!StationReports::write(printedIn("R1", "ru_RU", QDate(2027, 1, 3)), ru).isEmpty());
        StationRun american = printedIn("E1", "en_US", QDate(2027, 1, 3));
        american.formats.shortDateFormat = QStringLiteral("M/d/yyyy"); // as Windows prints it
        QVERIFY(!StationReports::write(american, en).isEmpty());
        QVERIFY(bytesOf(en + "/E1.ZK.txt").contains("1/3/2027"));
        StationRun other = printedIn("O1", "ru_RU", QDate(2027, 1, 3));
        other.formats.shortDateFormat = QStringLiteral("yyyy|MM|dd");
        QVERIFY(!StationReports::write(other, odd).isEmpty());

        const CommandOutcome o = collect({"--locale", "auto", ru, en, odd});
        QCOMPARE(o.status, int(CollectCommand::SomeRefused));
        const auto rows = records(o.out);
        QCOMPARE(rows.size(), 2);
        for (const auto& row : rows) {
            QCOMPARE(row["date"], QStringLiteral("2027-01-03"));
            QCOMPARE(row["start_time"], QStringLiteral("10:00:00"));
        }
        QVERIFY2(o.err.contains(QStringLiteral("папка «%1» прочитана в региональных настройках "
                                               "ru_RU\n")
                                    .arg(QDir::toNativeSeparators(ru))),
                 qPrintable(o.err));
        QVERIFY2(o.err.contains(QStringLiteral("прочитана в региональных настройках en_US\n")),
                 qPrintable(o.err));
        QVERIFY2(o.err.contains(QStringLiteral("отклонён: «%1»: ни одни из региональных настроек")
                                    .arg(QDir::toNativeSeparators(odd))),
                 qPrintable(o.err));
    }

    // A station on Windows prints en_US's short date with a four-digit year, where Qt has two:
    // --locale en_US reads both.
    void anAmericanStationOnWindowsIsRead_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("printed");
        QTest::newRow("Qt's") << "M/d/yy" << QByteArray("1/3/27");
        QTest::newRow("Windows'") << "M/d/yyyy" << QByteArray("1/3/2027");
    }
    void anAmericanStationOnWindowsIsRead()
    {
        QFETCH(QString, format);
        QFETCH(QByteArray, printed);
        QTemporaryDir dir;
        StationRun run = printedIn("W1", "en_US", QDate(2027, 1, 3));
        run.formats.shortDateFormat = format;
        const QString path = StationReports::write(run, dir.path());
        QVERIFY(bytesOf(path).contains(printed));
        const CommandOutcome o = collect({"--locale", "en_US", dir.path()});
        QCOMPARE(o.status, int(CollectCommand::AllRead));
        QCOMPARE(records(o.out).value(0).value("date"), QStringLiteral("2027-01-03"));
    }

    // Two settings that read the same folder to different dates: no choice, both named.
    void localeAutoRefusesWhatReadsTwoWays()
    {
        CollectedReport r;
        r.dateText = QStringLiteral("1/3/2027");
        r.startText = QStringLiteral("10:00:00 AM");
        RegionalFormats american = RegionalFormats::fromLocale(QLocale("en_US"));
        american.shortDateFormat = QStringLiteral("M/d/yyyy");
        RegionalFormats australian = american;
        australian.shortDateFormat = QStringLiteral("d/M/yyyy");
        const std::vector<StationLocale::Candidate> both{{"en_US", american},
                                                         {"en_AU", australian}};
        StationLocale::Choice choice = StationLocale::choose({r}, both);
        QVERIFY(!choice.formats);
        QCOMPARE(choice.problem, QStringLiteral("даты и время отчётов читаются по-разному в "
                                                "региональных настройках en_US и en_AU: укажите "
                                                "--locale"));
        // A day after the 12th tells them apart.
        r.dateText = QStringLiteral("1/13/2027");
        choice = StationLocale::choose({r}, both);
        QVERIFY(choice.formats);
        QCOMPARE(choice.name, QStringLiteral("en_US"));
    }
};

QTEST_GUILESS_MAIN(RunKeysTest)
#include "RunKeysTest.moc"
