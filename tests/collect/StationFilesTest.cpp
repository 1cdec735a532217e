#include "CommandRun.h"
#include "InterruptedRuns.h"
#include "JournalRig.h"
#include "SystemFileSystem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace CommandRun;

// orin-collect over what stations leave in their results folder, made by the station's own core:
// finished reports with their response times, a report recovered from an interrupted run's
// journal, the journals themselves, a run still open.
class StationFilesTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_results;

    static void finish(JournalRig& r)
    {
        r.send(StationEvent{StationEvent::ContinueClicked});
        QCOMPARE(r.core.screen.phase, ScreenPhase::Finished);
    }

    // The table's data rows by code, split at the tabs.
    struct Table
    {
        QStringList header;
        QMap<QString, QStringList> rows;

        QString cell(const QString& code, const QString& column) const
        {
            return rows.value(code).value(header.indexOf(column), QStringLiteral("(none)"));
        }
    };

    static Table tableOf(const CommandOutcome& outcome)
    {
        Table table;
        const QStringList records = CommandRun::rows(outcome.out);
        table.header = records.value(0).split(QLatin1Char('\t'));
        for (const QString& record : records.mid(1)) {
            const QStringList cells = record.split(QLatin1Char('\t'));
            table.rows.insert(cells.value(table.header.indexOf(QStringLiteral("code"))), cells);
        }
        return table;
    }

private slots:
    void initTestCase()
    {
        const QString root = m_dir.path();
        m_results = root + QStringLiteral("/Results");
        {
            // A1 finished, with every point of SampleRespondent.
            JournalRig r(root, systemFileSystem());
            r.startRun(QStringLiteral("A1"));
            r.answerUpTo(36);
            finish(r);
        }
        for (const char* code : {"C3", "E5"}) {
            // C3 and E5 finished, every point 1.
            JournalRig r(root, systemFileSystem());
            r.startRun(QString::fromLatin1(code));
            for (int step = 0; step <= 36; ++step)
                r.answer(1);
            finish(r);
        }
        {
            // B2 stopped at step 12, its point chosen; recovered at the next start.
            JournalRig r(root, systemFileSystem());
            r.startRun(QStringLiteral("B2"));
            r.answerUpTo(11);
            r.clock.advance(1000);
            r.key(digitKey(2));
        }
        {
            JournalRig next(root, systemFileSystem());
            QCOMPARE(InterruptedRuns(next.store, systemFileSystem(), next.clock, next.formats,
                                     next.memory)
                         .recover()
                         .runs.size(),
                     1);
            // D4 is under way.
            next.startRun(QStringLiteral("D4"));
            next.answerUpTo(2);
        }
        // C3 lost its times; E5 has A1's, which do not go with it.
        QVERIFY(QFile::remove(m_results + QStringLiteral("/C3.ZK.times.csv")));
        QVERIFY(QFile::remove(m_results + QStringLiteral("/E5.ZK.times.csv")));
        QVERIFY(QFile::copy(m_results + QStringLiteral("/A1.ZK.times.csv"),
                            m_results + QStringLiteral("/E5.ZK.times.csv")));
    }

    void readsEveryKind()
    {
        const CommandOutcome outcome =
            collect({QStringLiteral("--format"), QStringLiteral("tsv"), m_results});
        QCOMPARE(outcome.status, 0);
        const Table table = tableOf(outcome);
        QCOMPARE(table.rows.keys(), (QStringList{"A1", "B2", "C3", "E5"}));

        // Finished runs; the interrupted one flagged, with where it stopped.
        for (const QString& code : QStringList{"A1", "C3", "E5"}) {
            QCOMPARE(table.cell(code, QStringLiteral("interrupted")), QStringLiteral("0"));
            QCOMPARE(table.cell(code, QStringLiteral("stopped_at")), QString());
        }
        QCOMPARE(table.cell(QStringLiteral("B2"), QStringLiteral("interrupted")),
                 QStringLiteral("1"));
        QCOMPARE(table.cell(QStringLiteral("B2"), QStringLiteral("stopped_at")),
                 QStringLiteral("на вопросе 12 (часть 1), балл выбран, но не подтверждён; "
                                "ответов дано: 12 из 36"));
        // Empty cells for what it never got to: the answers after step 12, the scales not
        // answered through, the personal data.
        QCOMPARE(table.cell(QStringLiteral("B2"), QStringLiteral("q12")), QStringLiteral("2"));
        QCOMPARE(table.cell(QStringLiteral("B2"), QStringLiteral("q13")), QString());
        QCOMPARE(table.cell(QStringLiteral("B2"), QStringLiteral("score2_activation")),
                 QStringLiteral("6.40"));
        QCOMPARE(table.cell(QStringLiteral("B2"), QStringLiteral("score3_impact")), QString());
        QCOMPARE(table.cell(QStringLiteral("B2"), QStringLiteral("position")), QString());

        // The response times: a second to the choice and two to Continue, as the runs went.
        QCOMPARE(table.cell(QStringLiteral("A1"), QStringLiteral("q01_first_choice_ms")),
                 QStringLiteral("1000.000"));
        QCOMPARE(table.cell(QStringLiteral("A1"), QStringLiteral("q36_continue_ms")),
                 QStringLiteral("2000.000"));
        QCOMPARE(table.cell(QStringLiteral("A1"), QStringLiteral("q36_changes")),
                 QStringLiteral("0"));
        QCOMPARE(table.cell(QStringLiteral("B2"), QStringLiteral("q12_last_choice_ms")),
                 QStringLiteral("1000.000"));
        QCOMPARE(table.cell(QStringLiteral("B2"), QStringLiteral("q12_continue_ms")), QString());
        QCOMPARE(table.cell(QStringLiteral("B2"), QStringLiteral("q13_first_choice_ms")),
                 QString());
        // Without its times file, and with one of another run's, the times are empty.
        for (const QString& code : QStringList{"C3", "E5"})
            QCOMPARE(table.cell(code, QStringLiteral("q01_first_choice_ms")), QString());
        QVERIFY2(table.cell(QStringLiteral("E5"), QStringLiteral("flags"))
                     .contains(QStringLiteral("E5.ZK.times.csv» не взяты: они не от этого "
                                              "отчёта: на вопрос 2 там балл 2, в отчёте 1")),
                 qPrintable(table.cell(QStringLiteral("E5"), QStringLiteral("flags"))));

        // The run under way is named; the times and the journals are the station's own files
        // and pass without a word.
        QStringList skipped;
        for (const QString& line : outcome.err.split(QLatin1Char('\n'))) {
            if (line.startsWith(QStringLiteral("пропущен: ")))
                skipped << line;
        }
        QCOMPARE(skipped,
                 QStringList{QStringLiteral("пропущен: «%1»: журнал "
                                            "незаконченного прохождения: станция восстановит из "
                                            "него отчёт, когда её запустят снова")
                                 .arg(QDir::toNativeSeparators(
                                     m_results + QStringLiteral("/D4.ZK.open.journal.txt")))});
    }

    // The plain table is the one of old: no more columns, and no interrupted run in it.
    void plainTable()
    {
        const CommandOutcome outcome = collect({QStringLiteral("--format"), QStringLiteral("tsv"),
                                                QStringLiteral("--plain-table"), m_results});
        QCOMPARE(outcome.status, 0);
        const Table table = tableOf(outcome);
        QCOMPARE(table.header.size(), 64);
        QCOMPARE(table.header.last(), QStringLiteral("flags"));
        QCOMPARE(table.rows.keys(), (QStringList{"A1", "C3", "E5"}));
        QVERIFY(outcome.err.contains(QStringLiteral("B2.ZK.interrupted.txt»: отчёт прерванного "
                                                    "прохождения: с --plain-table не читается")));
    }

    // An entry at the times file's name that is no file is flagged, as a file of junk is, and a
    // pipe is never opened.
    void aTimesFileThatIsNoFileIsFlagged_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("why");
        QTest::newRow("folder") << "folder" << QStringLiteral("это папка, а не файл");
        // Links and pipes of the kind a station's folder gets are made here only on Unix (Qt makes
        // a shortcut file on Windows).
#ifdef Q_OS_UNIX
        QTest::newRow("link to nothing")
            << "dangling" << QStringLiteral("ссылка на файл, которого нет");
        const QString special =
            QStringLiteral("не обычный файл (канал, устройство или сокет): не читается");
        QTest::newRow("named pipe") << "fifo" << special;
        QTest::newRow("link to a device") << "device" << special;
#endif
    }
    void aTimesFileThatIsNoFileIsFlagged()
    {
        QFETCH(QString, kind);
        QFETCH(QString, why);
        QTemporaryDir dir;
        QVERIFY(QFile::copy(m_results + QStringLiteral("/A1.ZK.txt"), dir.filePath("A1.ZK.txt")));
        const QString times = dir.filePath("A1.ZK.times.csv");
        if (kind == "folder")
            QVERIFY(QDir().mkdir(times));
#ifdef Q_OS_UNIX
        else if (kind == "dangling")
            QVERIFY(QFile::link(dir.filePath("gone.csv"), times));
        else if (kind == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(times).constData(), 0600), 0);
        else if (kind == "device")
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), times));
#endif
        const CommandOutcome outcome =
            collect({QStringLiteral("--format"), QStringLiteral("tsv"), dir.path()});
        QCOMPARE(outcome.status, 0);
        const Table table = tableOf(outcome);
        const QString expected =
            QStringLiteral("времена ответов %1 не взяты: %2")
                .arg(QStringLiteral("«%1»").arg(QDir::toNativeSeparators(times)), why);
        QCOMPARE(table.cell(QStringLiteral("A1"), QStringLiteral("flags")), expected);
        QCOMPARE(table.cell(QStringLiteral("A1"), QStringLiteral("q01_first_choice_ms")),
                 QString());
        QVERIFY2(outcome.err.contains(QStringLiteral("отчётов с пометками: 1")),
                 qPrintable(outcome.err));
    }

    // The summary counts an interrupted run for the scales it answered through.
    void summaryOverWhatWasAnswered()
    {
        const CommandOutcome outcome = collect({QStringLiteral("--summary"), m_results});
        QCOMPARE(outcome.status, 0);
        const QStringList lines = QString::fromUtf8(outcome.out).split(QLatin1Char('\n'));
        QVERIFY2(lines.value(2).simplified().contains(QStringLiteral("(1-7) 4 ")),
                 qPrintable(lines.value(2)));
        QVERIFY2(lines.value(3).simplified().contains(QStringLiteral("(1-7) 3 ")),
                 qPrintable(lines.value(3)));
    }
};

QTEST_GUILESS_MAIN(StationFilesTest)
#include "StationFilesTest.moc"
