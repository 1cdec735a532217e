#include "Cp1251.h"
#include "ForwardingFileSystem.h"
#include "InterruptedRuns.h"
#include "JournalRig.h"
#include "Resource.h"
#include "SampleRespondent.h"
#include "SystemFileSystem.h"

#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <thread>

namespace {

const QString Code = QStringLiteral("К-17");
const QString Name = QStringLiteral("Ёлкина А.Б.");

QStringList reportLines(const QString& path)
{
    QStringList lines = Cp1251::decode(JournalRig::contents(path)).split(QStringLiteral("\r\n"));
    lines.removeLast(); // after the last CR LF
    return lines;
}

// Every file under a folder and what it holds: what a kill at that moment leaves. The station's
// own data folder is not the runs'.
using Snapshot = QMap<QString, QByteArray>;

Snapshot snapshot(const QString& root)
{
    Snapshot files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = QDir(root).relativeFilePath(path);
        if (!name.startsWith(QStringLiteral("station/")))
            files.insert(name, JournalRig::contents(path));
    }
    return files;
}

void restore(const QString& root, const Snapshot& files)
{
    for (const QString& folder : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        QDir(root + QLatin1Char('/') + folder).removeRecursively();
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const QString path = root + QLatin1Char('/') + it.key();
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(it.value());
    }
}

// The system's file operations; before the station's thread renames a file for the `stopAt`th
// time (from 1), `beforeStop` sees the folders as a kill would leave them.
class StoppingFileSystem final : public ForwardingFileSystem
{
public:
    bool replace(const QString& from, const QString& to) override
    {
        if (std::this_thread::get_id() == m_station && ++m_renames == stopAt)
            beforeStop();
        return ForwardingFileSystem::replace(from, to);
    }

    int stopAt = 0;
    std::function<void()> beforeStop = [] {};

private:
    std::thread::id m_station = std::this_thread::get_id();
    int m_renames = 0;
};

} // namespace

// Runs stopped at every place the station can die, and the next start recovering each from its
// journal: exactly the answers and personal data given, in the report's own format, the scores
// of the scales answered through, where the run stopped; once, and never a finished run.
class RecoveryTest : public QObject
{
    Q_OBJECT

    // Up to step `step`, at which a point is chosen (not confirmed) when `chosen`. Personal data:
    // the sex and the position.
    static void runUntil(JournalRig& r, int step, bool chosen)
    {
        const QList<int> points = SampleRespondent::answers();
        r.startRun(Code, Name);
        if (step > 0)
            r.answerUpTo(std::min(step - 1, Resource::LastQuestionStep));
        if (step == Resource::PersonalDataStep) {
            r.clock.advance(3000);
            r.send(StationEvent::personalChoice(0, 1));
            r.send(StationEvent::personalText(2, QStringLiteral("Инженер")));
        } else if (chosen) {
            r.clock.advance(1000);
            r.key(digitKey(step == 0 ? 4 : points.at(step - 1)));
        }
    }

    static InterruptedRuns recovery(JournalRig& r)
    {
        return InterruptedRuns(r.store, systemFileSystem(), r.clock, r.formats, r.memory);
    }

    // The fixture's lines of a finished report of SampleRespondent.
    static QStringList finishedLines()
    {
        return reportLines(QStringLiteral(RESULTS_FIXTURES "/report-all-choices.txt"));
    }

private slots:
    void stoppedRun_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<QString>("where");
        QTest::newRow("the example") << 0 << true
                                     << QStringLiteral("на примере части 1, балл выбран, но не "
                                                       "подтверждён; ответов дано: 0 из 36");
        QTest::newRow("item 1") << 1 << false
                                << QStringLiteral("на вопросе 1 (часть 1); ответов дано: 0 из 36");
        QTest::newRow("part 1, a point chosen")
            << 10 << true
            << QStringLiteral("на вопросе 10 (часть 1), балл выбран, но не подтверждён; ответов "
                              "дано: 10 из 36");
        QTest::newRow("part 2") << 23 << false
                                << QStringLiteral(
                                       "на вопросе 23 (часть 2); ответов дано: 22 из 36");
        QTest::newRow("the example of part 3")
            << 27 << false
            << QStringLiteral("на примере части 3 (вопрос 27); ответов дано: 26 из 36");
        QTest::newRow("part 3, a point chosen")
            << 30 << true
            << QStringLiteral("на вопросе 30 (часть 3), балл выбран, но не подтверждён; ответов "
                              "дано: 30 из 36");
        QTest::newRow("part 4") << 35 << false
                                << QStringLiteral(
                                       "на вопросе 35 (часть 4); ответов дано: 34 из 36");
        QTest::newRow("the personal data")
            << 37 << false << QStringLiteral("на личных данных; ответов дано: 36 из 36");
    }

    void stoppedRun()
    {
        QFETCH(int, step);
        QFETCH(bool, chosen);
        QFETCH(QString, where);
        const QTemporaryDir dir;
        qint64 lastMs = 0;
        {
            JournalRig r(dir.path(), systemFileSystem());
            runUntil(r, step, chosen);
            lastMs = r.clock.ticksMs - 1000;
            // The station is gone here at once: a kill, as far as the disk can tell.
        }
        JournalRig next(dir.path(), systemFileSystem());
        const InterruptedRuns::Outcome outcome = recovery(next).recover();
        const QString report = next.results() + QStringLiteral("/К-17.ZK.interrupted.txt");
        QCOMPARE(outcome.runs.size(), 1);
        QCOMPARE(outcome.runs.first().code, Code);
        QCOMPARE(outcome.runs.first().report, report);
        QVERIFY(outcome.complete());
        QCOMPARE(InterruptedRuns::message(outcome),
                 QStringLiteral("Прохождения, прерванные до окончания, восстановлены по их "
                                "журналам.\nОтветы, данные до перерыва, записаны в отчёты "
                                "прерванных прохождений:\nкод «К-17»: %1\nЖурнал каждого "
                                "прохождения лежит рядом с его отчётом")
                     .arg(QDir::toNativeSeparators(report)));
        QCOMPARE(JournalRig::files(next.results()),
                 (QStringList{QStringLiteral("К-17.ZK.interrupted.journal.txt"),
                              QStringLiteral("К-17.ZK.interrupted.times.csv"),
                              QStringLiteral("К-17.ZK.interrupted.txt")}));

        const QStringList lines = reportLines(report);
        const QStringList finished = finishedLines();
        const int answered = step > 36 ? 36 : chosen ? step : step - 1;
        QCOMPARE(lines.mid(0, 4), finished.mid(0, 4)); // date, code, name, start
        QCOMPARE(lines[4],
                 QStringLiteral("Время окончания теста : ") +
                     QTime(9, 30).addMSecs(int(lastMs)).toString(QStringLiteral("HH:mm:ss")));
        QCOMPARE(lines[5], QStringLiteral("Время выполнения теста : %1 сек")
                               .arg(QString::number(lastMs / 1000.0, 'f', 2)
                                        .replace(QLatin1Char('.'), QLatin1Char(','))
                                        .rightJustified(7)));
        QCOMPARE(lines.last(), QStringLiteral("Прохождение прервано: ") + where);
        const QStringList answers = lines.mid(lines.size() - 37, 36);
        for (int n = 1; n <= 36; ++n) {
            const QString given =
                n <= answered ? finished[finished.size() - 37 + n] : QStringLiteral("    0");
            QCOMPARE(answers[n - 1], given);
        }
        const qsizetype title = lines.indexOf(
            QStringLiteral("Исследование влияния содержания работы на мотивирование человека"));
        const qsizetype finishedTitle = finished.indexOf(lines[title]);
        for (int k = 0; k < Resource::ScaleCount; ++k) {
            const QString& score = lines[title + 2 + k];
            // A scale's last step: the first of the next scale less one, 36 for the last.
            int last = 0;
            for (int n = 1; n <= 36; ++n)
                last = Resource::scaleOfStep(n) == k ? n : last;
            const QString expected =
                last <= answered ? finished[finishedTitle + 2 + k]
                                 : QStringLiteral("       ") +
                                       QString::fromUtf8(Resource::ScaleLabels[std::size_t(k)]);
            QCOMPARE(score, expected);
        }
        if (step == Resource::PersonalDataStep) {
            QVERIFY(lines.contains(QStringLiteral(" Пол - Женский")));
            QVERIFY(
                lines.contains(QStringLiteral("        Название занимаемой должности - Инженер")));
            QVERIFY(lines.contains(QStringLiteral("               Наличие ученой степени - Text")));
        } else {
            QVERIFY(lines.contains(QStringLiteral("               Наличие ученой степени - ")));
        }

        // The next start finds nothing more to recover.
        const InterruptedRuns::Outcome again = recovery(next).recover();
        QVERIFY(again.runs.isEmpty() && again.problems.isEmpty());
        QCOMPARE(InterruptedRuns::message(again), QString());
    }

    void stoppedInTheFinalSave_data()
    {
        QTest::addColumn<int>("rename");
        QTest::addColumn<bool>("interrupted");
        QTest::addColumn<bool>("elsewhere"); // the next start in another locale, the folders moved
        QTest::newRow("before the report takes its name") << 1 << true << false;
        QTest::newRow("before the times take theirs") << 2 << false << false;
        QTest::newRow("before the journal takes its own") << 3 << false << false;
        QTest::newRow("before the report takes its name, elsewhere") << 1 << true << true;
        QTest::newRow("before the times take theirs, elsewhere") << 2 << false << true;
        QTest::newRow("before the journal takes its own, elsewhere") << 3 << false << true;
    }

    // The station dies between the steps of the finish. Until the report has its name the run
    // is recovered whole, as interrupted; once it has, the next start leaves exactly what a
    // finish leaves, the report byte for byte, in whatever locale and wherever the folders are
    // then.
    void stoppedInTheFinalSave()
    {
        QFETCH(int, rename);
        QFETCH(bool, interrupted);
        QFETCH(bool, elsewhere);
        const QTemporaryDir first;
        const QTemporaryDir moved;
        const QTemporaryDir& dir = elsewhere ? moved : first;
        Snapshot atStop;
        Snapshot finished;
        {
            StoppingFileSystem files;
            files.stopAt = rename;
            files.beforeStop = [&] { atStop = snapshot(first.path()); };
            JournalRig r(first.path(), files);
            runUntil(r, Resource::PersonalDataStep, false);
            r.send(StationEvent{StationEvent::ContinueClicked});
            QCOMPARE(r.core.screen.phase, ScreenPhase::Finished);
        }
        finished = snapshot(first.path());
        QVERIFY(!atStop.isEmpty());
        restore(dir.path(), atStop);

        JournalRig next(dir.path(), systemFileSystem());
        if (elsewhere)
            next.formats =
                RegionalFormats::fromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        const InterruptedRuns::Outcome outcome = recovery(next).recover();
        QVERIFY(outcome.complete());
        Snapshot after = snapshot(dir.path());
        // What the kill left half-written stays; it is not a run's file.
        for (const QString& name : after.keys()) {
            if (name.endsWith(QStringLiteral(".part")))
                after.remove(name);
        }
        if (!interrupted) {
            QVERIFY(outcome.runs.isEmpty());
            QCOMPARE(after.keys(), finished.keys());
            QCOMPARE(after, finished);
            return;
        }
        QCOMPARE(outcome.runs.size(), 1);
        QCOMPARE(after.keys(),
                 (QStringList{QStringLiteral("Results/К-17.ZK.interrupted.journal.txt"),
                              QStringLiteral("Results/К-17.ZK.interrupted.times.csv"),
                              QStringLiteral("Results/К-17.ZK.interrupted.txt")}));
        const QStringList lines =
            reportLines(dir.filePath(QStringLiteral("Results/К-17.ZK.interrupted.txt")));
        QCOMPARE(lines.last(),
                 QStringLiteral("Прохождение прервано: прохождение закончено, но отчёт "
                                "не был сохранён; ответов дано: 36 из 36"));
        QCOMPARE(lines.mid(lines.size() - 37, 36),
                 finishedLines().mid(finishedLines().size() - 36));
    }

    // What a power cut may leave at the end of a journal (zeros, half a line) is passed over;
    // a journal with no line at all is the station gone before its first line, and goes.
    void damagedJournals()
    {
        const QTemporaryDir dir;
        {
            JournalRig r(dir.path(), systemFileSystem());
            runUntil(r, 5, false);
        }
        const QString results = dir.filePath(QStringLiteral("Results"));
        QFile journal(results + QStringLiteral("/К-17.ZK.open.journal.txt"));
        QVERIFY(journal.open(QIODevice::Append));
        journal.write("12000\tшаг 5\tвыб");
        journal.write(QByteArray(300, '\0'));
        journal.close();
        QFile empty(results + QStringLiteral("/B.ZK.open.journal.txt"));
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();
        QFile strange(results + QStringLiteral("/C.ZK.open.journal.txt"));
        QVERIFY(strange.open(QIODevice::WriteOnly));
        strange.write("not a journal\n");
        strange.close();

        JournalRig next(dir.path(), systemFileSystem());
        const InterruptedRuns::Outcome outcome = recovery(next).recover();
        QCOMPARE(outcome.runs.size(), 1);
        QCOMPARE(
            reportLines(outcome.runs.first().report).last(),
            QStringLiteral("Прохождение прервано: на вопросе 5 (часть 1); ответов дано: 4 из 36"));
        QCOMPARE(outcome.problems,
                 QStringList{QStringLiteral("Журнал %1 не удалось прочитать: в нём нет начала "
                                            "прохождения")
                                 .arg(QDir::toNativeSeparators(
                                     results + QStringLiteral("/C.ZK.open.journal.txt")))});
        QVERIFY(!outcome.complete());
        QVERIFY(!QFile::exists(empty.fileName()));
        QVERIFY(QFile::exists(strange.fileName()));
    }

    // Two stations on one results folder: the one that starts while the other's run goes on
    // leaves that run's journal alone, and the run still finishes as any other.
    void aRunGoingOnIsNotInterrupted()
    {
        const QTemporaryDir dir;
        JournalRig live(dir.path(), systemFileSystem());
        runUntil(live, 5, false);
        const QStringList going = JournalRig::files(live.results());
        QCOMPARE(going, QStringList{QStringLiteral("К-17.ZK.open.journal.txt")});

        JournalRig other(dir.path(), systemFileSystem());
        const InterruptedRuns::Outcome outcome = recovery(other).recover();
        QVERIFY(outcome.runs.isEmpty() && outcome.problems.isEmpty());
        QCOMPARE(JournalRig::files(live.results()), going);

        live.answerUpTo(Resource::LastQuestionStep);
        live.send(StationEvent{StationEvent::ContinueClicked});
        QCOMPARE(live.core.screen.phase, ScreenPhase::Finished);
        QCOMPARE(JournalRig::files(live.results()),
                 (QStringList{QStringLiteral("К-17.ZK.journal.txt"),
                              QStringLiteral("К-17.ZK.times.csv"), QStringLiteral("К-17.ZK.txt")}));
    }

    // The run kept its journal in the fallback folder (the results folder could not be
    // written); the next start finds it there and saves the report where it can.
    void journalInTheFallbackFolder()
    {
        const QTemporaryDir dir;
        {
            JournalRig r(dir.path(), systemFileSystem());
            QFile blocker(r.results());
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            blocker.close();
            runUntil(r, 12, false);
            QCOMPARE(QFileInfo(r.journal.path()).absolutePath(), r.fallback());
            QFile::remove(r.results());
        }
        JournalRig next(dir.path(), systemFileSystem());
        const InterruptedRuns::Outcome outcome = recovery(next).recover();
        QCOMPARE(outcome.runs.size(), 1);
        QCOMPARE(outcome.runs.first().report,
                 next.results() + QStringLiteral("/К-17.ZK.interrupted.txt"));
        QCOMPARE(JournalRig::files(next.fallback()),
                 QStringList{QStringLiteral("К-17.ZK.interrupted.journal.txt")});
    }
};

QTEST_GUILESS_MAIN(RecoveryTest)
#include "RecoveryTest.moc"
