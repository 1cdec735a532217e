#include "JournalRig.h"
#include "SampleRespondent.h"
#include "SystemFileSystem.h"

#include <QDir>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/resource.h>
#endif

// The journal as the station keeps it through a run: open under the code while the run goes, a
// line per event, then beside the report with the response times; and what happens to it when
// the results folder cannot take it.
class RunJournalTest : public QObject
{
    Q_OBJECT

    static QStringList lines(const QString& path)
    {
        QString text = QString::fromUtf8(JournalRig::contents(path));
        if (!text.endsWith(QLatin1Char('\n')))
            return {QStringLiteral("(no LF at the end)")};
        text.chop(1);
        return text.split(QLatin1Char('\n'));
    }

    static void finish(JournalRig& r)
    {
        const PersonalData p = SampleRespondent::everyChoice();
        r.send(StationEvent::personalChoice(0, p.sex));
        r.send(StationEvent::personalText(2, p.position));
        r.clock.advance(5000);
        r.send(StationEvent{StationEvent::ContinueClicked});
        QCOMPARE(r.core.screen.phase, ScreenPhase::Finished);
    }

private slots:
    void journalFollowsTheRun()
    {
        const QTemporaryDir dir;
        JournalRig r(dir.path(), systemFileSystem());
        r.startRun(QStringLiteral("К-17"));
        const QString open = r.results() + QStringLiteral("/К-17.ZK.open.journal.txt");
        QCOMPARE(r.journal.path(), open);
        QCOMPARE(lines(open),
                 (QStringList{QStringLiteral("0.000\tначало\tкод: К-17\tобследуемый: Ёлкина "
                                             "А.Б.\tдата: 2026-12-22\tвремя: 09:30:00.000\t"
                                             "прохождение: ") +
                                  r.core.state.run.id.toString(QUuid::WithoutBraces),
                              QStringLiteral("0.000\tшаг 0\tна экране")}));

        r.answerUpTo(3);
        QCOMPARE(lines(open).mid(2, 7),
                 (QStringList{QStringLiteral("1000.000\tшаг 0\tвыбран балл 4"),
                              QStringLiteral("2000.000\tшаг 0\tпродолжение"),
                              QStringLiteral("2000.000\tшаг 1\tна экране"),
                              QStringLiteral("3000.000\tшаг 1\tвыбран балл 1"),
                              QStringLiteral("4000.000\tшаг 1\tпродолжение"),
                              QStringLiteral("4000.000\tшаг 2\tна экране"),
                              QStringLiteral("5000.000\tшаг 2\tвыбран балл 2")}));

        const QList<int> points = SampleRespondent::answers();
        for (int step = 4; step <= 36; ++step)
            r.answer(points.at(step - 1));
        finish(r);
        QCOMPARE(r.errors.errors, QStringList());
        QCOMPARE(JournalRig::files(r.results()),
                 (QStringList{QStringLiteral("К-17.ZK.journal.txt"),
                              QStringLiteral("К-17.ZK.times.csv"), QStringLiteral("К-17.ZK.txt")}));
        QCOMPARE(r.journal.path(), QString());

        const QStringList journal = lines(r.results() + QStringLiteral("/К-17.ZK.journal.txt"));
        QCOMPARE(journal.size(), 2 + 37 * 3 + 2 + 2);
        QCOMPARE(journal.mid(journal.size() - 5),
                 (QStringList{QStringLiteral("74000.000\tшаг 37\tна экране"),
                              QStringLiteral("74000.000\tличные данные\tПол: Женский"),
                              QStringLiteral("74000.000\tличные данные\tНазвание занимаемой "
                                             "должности: Инженер №2"),
                              QStringLiteral("79000.000\tшаг 37\tпродолжение"),
                              QStringLiteral("79000.000\tконец\tотчёт: ") +
                                  r.store.reportPath(QStringLiteral("К-17"))}));

        const QList<QByteArray> times =
            JournalRig::contents(r.results() + QStringLiteral("/К-17.ZK.times.csv")).split('\n');
        QCOMPARE(times.size(), 40);
        const QByteArray run = r.core.state.run.id.toString(QUuid::WithoutBraces).toLatin1() + ',' +
                               QStringLiteral("К-17").toUtf8() + '\r';
        QCOMPARE(times[1], "0,,4,1000.000,1000.000,2000.000,0,0.000,," + run);
        QCOMPARE(times[2], "1,1,1,1000.000,1000.000,2000.000,0,2000.000,," + run);
        QCOMPARE(times[37], "36,7,2,1000.000,1000.000,2000.000,0,72000.000,," + run);
        QCOMPARE(times[38], "37,,,0.000,0.000,5000.000,,74000.000,," + run);
    }

    // The same code again: the earlier run's report, times and journal are all kept, and the
    // runs are told apart by their ids.
    void secondRunOfACode()
    {
        const QTemporaryDir dir;
        QSet<QUuid> ids;
        for (int run = 0; run < 2; ++run) {
            JournalRig r(dir.path(), systemFileSystem());
            r.startRun(QStringLiteral("A1"));
            ids << r.core.state.run.id;
            r.answerUpTo(36);
            finish(r);
        }
        // Each run is named by an id of its own.
        QCOMPARE(ids.size(), 2);
        QVERIFY(!ids.contains(QUuid()));
        QCOMPARE(JournalRig::files(dir.filePath(QStringLiteral("Results"))),
                 (QStringList{
                     QStringLiteral("A1.ZK.journal.txt"), QStringLiteral("A1.ZK.journal.txt.1.bak"),
                     QStringLiteral("A1.ZK.times.csv"), QStringLiteral("A1.ZK.times.csv.1.bak"),
                     QStringLiteral("A1.ZK.txt"), QStringLiteral("A1.ZK.txt.1.bak")}));
    }

    // A results "folder" that is a file: the journal is kept in the fallback folder from the
    // start, the operator is told that once, and at the finish it goes beside the report there.
    void resultsFolderThatCannotBeWritten()
    {
        const QTemporaryDir dir;
        JournalRig r(dir.path(), systemFileSystem());
        QFile blocker(r.results());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        r.startRun(QStringLiteral("A1"));
        QCOMPARE(r.journal.path(), r.fallback() + QStringLiteral("/A1.ZK.open.journal.txt"));
        QCOMPARE(r.errors.errors,
                 QStringList{QStringLiteral("Журнал прохождения не удалось создать в папке %1. "
                                            "Он ведётся в папке %2.")
                                 .arg(QDir::toNativeSeparators(r.results()),
                                      QDir::toNativeSeparators(r.fallback()))});
        r.answerUpTo(36);
        finish(r);
        // The report keeps its code there, and the journal and the times go beside it.
        QCOMPARE(JournalRig::files(r.fallback()),
                 (QStringList{QStringLiteral("A1.ZK.journal.txt"),
                              QStringLiteral("A1.ZK.times.csv"), QStringLiteral("A1.ZK.txt")}));
        // The journal's notice, and the report's: where it went.
        QCOMPARE(r.errors.errors.size(), 1);
        QCOMPARE(r.errors.information.size(), 1);
    }

    // Neither folder can take a journal: the run goes on all the same, and its report is
    // written where one can be.
    void noFolderForAJournal()
    {
        const QTemporaryDir dir;
        JournalRig r(dir.path(), systemFileSystem());
        for (const QString& folder : {r.results(), r.fallback()}) {
            QFile blocker(folder);
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        r.startRun(QStringLiteral("A1"));
        QCOMPARE(r.errors.errors.size(), 1);
        QVERIFY(r.errors.errors.first().startsWith(
            QStringLiteral("Журнал прохождения не удалось создать ни в папке")));
        r.answerUpTo(36);
        finish(r);
        QCOMPARE(r.core.screen.phase, ScreenPhase::Finished);
    }

#ifdef Q_OS_LINUX
    // The disk fills up half-way (a file may grow no more than 4000 bytes: the journal outgrows
    // it at about step 28, the report and the times file do not): the run goes on to its report,
    // the journal keeps what it had, and the operator hears of it once, at the finish.
    void diskFullHalfWay()
    {
        const QTemporaryDir dir;
        JournalRig r(dir.path(), systemFileSystem());
        r.startRun(QStringLiteral("A1"));
        rlimit old{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
        const auto ignored = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old;
        small.rlim_cur = 4000;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        r.answerUpTo(36);
        QCOMPARE(r.errors.errors, QStringList());
        finish(r);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &old), 0);
        std::signal(SIGXFSZ, ignored);

        QCOMPARE(JournalRig::files(r.results()),
                 (QStringList{QStringLiteral("A1.ZK.journal.txt"),
                              QStringLiteral("A1.ZK.times.csv"), QStringLiteral("A1.ZK.txt")}));
        QCOMPARE(r.errors.errors.size(), 1);
        QVERIFY2(r.errors.errors.first().startsWith(
                     QStringLiteral("Журнал прохождения не удалось дописать в файле")),
                 qPrintable(r.errors.errors.first()));
        const QByteArray journal =
            JournalRig::contents(r.results() + QStringLiteral("/A1.ZK.journal.txt"));
        QVERIFY2(journal.size() > 3000 && journal.size() <= 4000,
                 qPrintable(QString::number(journal.size())));
    }
#endif
};

QTEST_GUILESS_MAIN(RunJournalTest)
#include "RunJournalTest.moc"
