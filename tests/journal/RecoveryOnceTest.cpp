#include "Cp1251.h"
#include "ForwardingFileSystem.h"
#include "InterruptedRuns.h"
#include "JournalReplay.h"
#include "JournalRig.h"
#include "Report.h"
#include "Resource.h"
#include "SystemFileSystem.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <thread>

namespace {

const QString Code = QStringLiteral("К-17");

QStringList reportLines(const QString& path)
{
    QStringList lines = Cp1251::decode(JournalRig::contents(path)).split(QStringLiteral("\r\n"));
    lines.removeLast();
    return lines;
}

// How many of the 36 answers a report holds.
int answersIn(const QString& report)
{
    const QStringList lines = reportLines(report);
    int given = 0;
    for (const QString& line : lines.mid(lines.size() - 37, 36))
        given += line.trimmed() != QStringLiteral("0") ? 1 : 0;
    return given;
}

void write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The system's file operations, but that no open journal can be renamed: a results folder this
// user may not write, another user's journal in a shared folder.
class JournalsStayFileSystem final : public ForwardingFileSystem
{
public:
    bool replace(const QString& from, const QString& to) override
    {
        if (from.endsWith(ResultFiles::suffix(ResultFiles::Kind::OpenJournal)))
            return false;
        return ForwardingFileSystem::replace(from, to);
    }
};

InterruptedRuns recovery(JournalRig& r, FileSystem& files = systemFileSystem())
{
    return InterruptedRuns(r.store, files, r.clock, r.formats, r.memory);
}

// A run of `code` finished to its report: its report, times and journal in the results folder.
void finishRun(const QString& root, const QString& code)
{
    JournalRig r(root, systemFileSystem());
    r.startRun(code);
    r.answerUpTo(Resource::LastQuestionStep);
    r.send(StationEvent{StationEvent::ContinueClicked});
    QCOMPARE(r.core.screen.phase, ScreenPhase::Finished);
}

// The journal's lines but the last, which named the report.
QByteArray withoutItsEnd(const QByteArray& journal)
{
    return journal.first(journal.lastIndexOf('\n', journal.size() - 2) + 1);
}

} // namespace

// Each run is recovered once, into one report with every answer it holds, whatever folders its
// journals lie in, however many stations look, however often the station starts; and nothing is
// written outside the station's own folders.
class RecoveryOnceTest : public QObject
{
    Q_OBJECT

private slots:
    void folderGoneMidRun_data()
    {
        QTest::addColumn<bool>("renamed");
        QTest::newRow("results folder removed") << false;
        QTest::newRow("results folder renamed") << true;
    }

    // The results folder goes away under the run: the journal notices, goes on in the fallback
    // folder with the whole run so far, and after a kill the run is recovered with every answer.
    void folderGoneMidRun()
    {
        QFETCH(bool, renamed);
#ifdef Q_OS_WIN
        if (!renamed)
            QSKIP("Windows removes no folder that holds an open file");
#endif
        const QTemporaryDir dir;
        {
            JournalRig r(dir.path(), systemFileSystem());
            r.startRun(Code);
            r.answerUpTo(5);
            if (renamed)
                QVERIFY(QDir().rename(r.results(), dir.filePath(QStringLiteral("Elsewhere"))));
            else
                QVERIFY(QDir(r.results()).removeRecursively());
            r.answer(3); // step 6
            QCOMPARE(QFileInfo(r.journal.path()).absolutePath(), r.fallback());
            for (int step = 7; step <= 11; ++step)
                r.answer(2);
        }
        JournalRig next(dir.path(), systemFileSystem());
        const InterruptedRuns::Outcome outcome = recovery(next).recover();
        QCOMPARE(outcome.runs.size(), 1);
        QCOMPARE(answersIn(outcome.runs.first().report), 11);
    }

    void journalsOfOneRunInTwoFolders_data()
    {
        QTest::addColumn<bool>("wholeInFallback");
        QTest::newRow("the whole run in the fallback folder") << true;
        QTest::newRow("the whole run in the results folder") << false;
    }

    // A journal that moved and one it left behind, both open after a kill: one report, from
    // the one that holds the whole run; the other is put aside as superseded.
    void journalsOfOneRunInTwoFolders()
    {
        QFETCH(bool, wholeInFallback);
        const QTemporaryDir dir;
        QString whole;
        {
            JournalRig r(dir.path(), systemFileSystem());
            r.startRun(Code);
            r.answerUpTo(11);
            whole = r.journal.path();
        }
        const QByteArray lines = JournalRig::contents(whole);
        const QString name = QFileInfo(whole).fileName();
        JournalRig next(dir.path(), systemFileSystem());
        QVERIFY(QFile::remove(whole));
        const QString longer = (wholeInFallback ? next.fallback() : next.results()) + '/' + name;
        const QString shorter = (wholeInFallback ? next.results() : next.fallback()) + '/' + name;
        write(longer, lines);
        write(shorter,
              lines.first(lines.lastIndexOf('\n', lines.indexOf("\tшаг 6\tна экране")) + 1));

        const InterruptedRuns::Outcome outcome = recovery(next).recover();
        QCOMPARE(outcome.runs.size(), 1);
        QCOMPARE(answersIn(outcome.runs.first().report), 11);
        QVERIFY(!QFileInfo::exists(shorter));
        QVERIFY(QFileInfo::exists(
            QFileInfo(shorter).dir().filePath(QStringLiteral("К-17.ZK.superseded.journal.txt"))));
        QVERIFY(recovery(next).recover().runs.isEmpty());
    }

    // Two stations start together on one folder of 60 open journals: each run is recovered by
    // one of them, once.
    void twoStationsOnOneFolder()
    {
        const QTemporaryDir dir;
        constexpr int Runs = 60;
        for (int n = 0; n < Runs; ++n) {
            JournalRig r(dir.path(), systemFileSystem());
            r.startRun(QStringLiteral("R%1").arg(n));
            r.answerUpTo(3);
        }
        JournalRig a(dir.path(), systemFileSystem());
        JournalRig b(dir.path(), systemFileSystem());
        b.memory = RecoveryMemory(dir.filePath(QStringLiteral("other-station")));
        InterruptedRuns::Outcome first;
        InterruptedRuns::Outcome second;
        {
            std::jthread one([&] { first = recovery(a).recover(); });
            std::jthread two([&] { second = recovery(b).recover(); });
        }
        QCOMPARE(first.runs.size() + second.runs.size(), Runs);
        const QStringList files = JournalRig::files(a.results());
        QCOMPARE(files.size(), 3 * Runs);
        for (const QString& file : files)
            QVERIFY2(file.endsWith(QStringLiteral(".ZK.interrupted.txt")) ||
                         file.endsWith(QStringLiteral(".ZK.interrupted.times.csv")) ||
                         file.endsWith(QStringLiteral(".ZK.interrupted.journal.txt")),
                     qPrintable(file));
    }

    // A journal that cannot be renamed is recovered at the first start, the message says where
    // it still lies, and the next start leaves it alone.
    void aJournalThatCannotBeRenamed()
    {
        const QTemporaryDir dir;
        QString journal;
        {
            JournalRig r(dir.path(), systemFileSystem());
            r.startRun(Code);
            r.answerUpTo(4);
            journal = r.journal.path();
        }
        JournalsStayFileSystem files;
        JournalRig next(dir.path(), files);
        const InterruptedRuns::Outcome outcome = recovery(next, files).recover();
        QCOMPARE(outcome.runs.size(), 1);
        QCOMPARE(outcome.runs.first().journal, journal);
        QVERIFY2(InterruptedRuns::message(outcome).contains(QStringLiteral("журнал: ") +
                                                            QDir::toNativeSeparators(journal)),
                 qPrintable(InterruptedRuns::message(outcome)));
        QVERIFY(QFileInfo::exists(journal));

        JournalRig later(dir.path(), files);
        const InterruptedRuns::Outcome again = recovery(later, files).recover();
        QVERIFY(again.runs.isEmpty());
        QCOMPARE(JournalRig::files(later.results()).filter(QStringLiteral(".ZK.interrupted.txt")),
                 QStringList{QStringLiteral("К-17.ZK.interrupted.txt")});
    }

    // The journal in the fallback folder, its report in the results folder: the message names
    // the journal where it lies.
    void theMessageSaysWhereTheJournalLies()
    {
        const QTemporaryDir dir;
        {
            JournalRig r(dir.path(), systemFileSystem());
            QFile blocker(r.results());
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            blocker.close();
            r.startRun(Code);
            r.answerUpTo(3);
            QFile::remove(r.results());
        }
        JournalRig next(dir.path(), systemFileSystem());
        const InterruptedRuns::Outcome outcome = recovery(next).recover();
        const QString journal =
            next.fallback() + QStringLiteral("/К-17.ZK.interrupted.journal.txt");
        QCOMPARE(outcome.runs.size(), 1);
        QCOMPARE(outcome.runs.first().journal, journal);
        const QString message = InterruptedRuns::message(outcome);
        QVERIFY2(message.contains(QStringLiteral(", журнал: ") + QDir::toNativeSeparators(journal)),
                 qPrintable(message));
        QVERIFY(!message.contains(QStringLiteral("лежит рядом")));
    }

    // A results folder that the setting named before: its open journals are recovered too.
    void anEarlierResultsFolder()
    {
        const QTemporaryDir dir;
        {
            JournalRig r(dir.path(), systemFileSystem());
            recovery(r).recover(); // the station started with this results folder
            r.startRun(Code);
            r.answerUpTo(4);
        }
        JournalRig next(dir.path(), systemFileSystem());
        const ReportStore moved(dir.filePath(QStringLiteral("NewResults")), next.fallback(),
                                systemFileSystem());
        const InterruptedRuns::Outcome outcome =
            InterruptedRuns(moved, systemFileSystem(), next.clock, next.formats, next.memory)
                .recover();
        QCOMPARE(outcome.runs.size(), 1);
        QCOMPARE(outcome.runs.first().report,
                 dir.filePath(QStringLiteral("NewResults/К-17.ZK.interrupted.txt")));
        QCOMPARE(outcome.runs.first().journal,
                 dir.filePath(QStringLiteral("Results/К-17.ZK.interrupted.journal.txt")));
    }

    // A journal whose last line names a report in another folder: the run is not taken for a
    // finished one there, and nothing is written beside that report.
    void aReportNamedElsewhere()
    {
        const QTemporaryDir dir;
        finishRun(dir.path(), QStringLiteral("AWAY"));
        const QString results = dir.filePath(QStringLiteral("Results"));
        const QString outside = dir.filePath(QStringLiteral("outside"));
        QDir().mkpath(outside);
        QVERIFY(QFile::rename(results + QStringLiteral("/AWAY.ZK.txt"),
                              outside + QStringLiteral("/AWAY.ZK.txt")));
        QVERIFY(QFile::remove(results + QStringLiteral("/AWAY.ZK.times.csv")));
        const QString journal = results + QStringLiteral("/AWAY.ZK.journal.txt");
        const QByteArray lines = JournalRig::contents(journal);
        QVERIFY(QFile::remove(journal));
        write(results + QStringLiteral("/AWAY.ZK.open.journal.txt"),
              withoutItsEnd(lines) + lines.sliced(withoutItsEnd(lines).size())
                                         .replace(results.toUtf8(), outside.toUtf8()));

        JournalRig next(dir.path(), systemFileSystem());
        const InterruptedRuns::Outcome outcome = recovery(next).recover();
        QCOMPARE(JournalRig::files(outside), QStringList{QStringLiteral("AWAY.ZK.txt")});
        QCOMPARE(outcome.runs.size(), 1);
        QCOMPARE(outcome.runs.first().report, results + QStringLiteral("/AWAY.ZK.interrupted.txt"));
    }

    // A code that climbs out of the results folder, with a file there whose first lines are the
    // run's: the run is recovered as interrupted, and that file is left alone.
    void aCodeThatClimbsOut()
    {
        const QTemporaryDir dir;
        QString journal;
        {
            JournalRig r(dir.path(), systemFileSystem());
            r.startRun(QStringLiteral("rep"));
            r.answerUpTo(Resource::LastQuestionStep);
            journal = r.journal.path();
        }
        const QString crafted =
            QString::fromUtf8(JournalRig::contents(journal))
                .replace(QStringLiteral("код: rep"), QStringLiteral("код: ../outside/rep"));
        write(journal, crafted.toUtf8());
        JournalRig next(dir.path(), systemFileSystem());
        Report header(next.clock, next.formats, next.store, next.errors);
        header.appendHeader(JournalReplay::read(crafted.toUtf8()).run);
        const QString outside = dir.filePath(QStringLiteral("outside"));
        write(outside + QStringLiteral("/rep.ZK.txt"), Report::encodeLines(header.lines()));

        const InterruptedRuns::Outcome outcome = recovery(next).recover();
        QCOMPARE(outcome.runs.size(), 1);
        QVERIFY(QFileInfo(outcome.runs.first().report)
                    .fileName()
                    .startsWith(QStringLiteral("unsaved-")));
        QCOMPARE(JournalRig::files(outside), QStringList{QStringLiteral("rep.ZK.txt")});
    }

#ifdef Q_OS_UNIX
    // An open journal that is a link: read, and closed by its rename, never written through.
    void aJournalThatIsALink()
    {
        const QTemporaryDir dir;
        finishRun(dir.path(), QStringLiteral("L"));
        const QString results = dir.filePath(QStringLiteral("Results"));
        const QString target = dir.filePath(QStringLiteral("target.txt"));
        const QByteArray lines =
            withoutItsEnd(JournalRig::contents(results + QStringLiteral("/L.ZK.journal.txt")));
        QVERIFY(QFile::remove(results + QStringLiteral("/L.ZK.journal.txt")));
        write(target, lines);
        QVERIFY(QFile::link(target, results + QStringLiteral("/L.ZK.open.journal.txt")));

        JournalRig next(dir.path(), systemFileSystem());
        const InterruptedRuns::Outcome outcome = recovery(next).recover();
        QVERIFY(outcome.runs.isEmpty() && outcome.problems.isEmpty());
        QCOMPARE(JournalRig::contents(target), lines);
        QVERIFY(QFileInfo(results + QStringLiteral("/L.ZK.journal.txt")).isSymLink());
    }
#endif

    // More runs than a message can list: a message of a few lines that counts them and names
    // the file that lists them; the progress told journal by journal.
    void manyRunsInASummary()
    {
        const QTemporaryDir dir;
        constexpr int Runs = InterruptedRuns::MaxListed + 4;
        for (int n = 0; n < Runs; ++n) {
            JournalRig r(dir.path(), systemFileSystem());
            r.startRun(QStringLiteral("R%1").arg(n));
            r.answerUpTo(2);
        }
        JournalRig next(dir.path(), systemFileSystem());
        QList<int> done;
        const InterruptedRuns::Outcome outcome = recovery(next).recover([&](int count, int total) {
            QCOMPARE(total, Runs);
            done << count;
        });
        QCOMPARE(done.size(), Runs);
        QCOMPARE(done.last(), Runs);
        const QString message = InterruptedRuns::message(outcome);
        QVERIFY2(message.count(QLatin1Char('\n')) <= 2, qPrintable(message));
        QVERIFY2(message.contains(QString::number(Runs)), qPrintable(message));
        QVERIFY(!outcome.listFile.isEmpty());
        QVERIFY(message.contains(QDir::toNativeSeparators(outcome.listFile)));
        QCOMPARE(JournalRig::contents(outcome.listFile).count('\n'), Runs);
    }
};

QTEST_GUILESS_MAIN(RecoveryOnceTest)
#include "RecoveryOnceTest.moc"
