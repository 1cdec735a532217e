/*
 * Runs the collecting command against awkward output targets and checks its exit status, its
 * messages and what is left on disk. Most cases call the command inside the test through collect;
 * those about standard output start the real program, since they need a process whose output can
 * be redirected. initTestCase writes one folder of reports that all the tests read, while each run
 * makes its targets, links and device nodes in a temporary folder of its own.
 */
#include "CollectCommand.h"
#include "CommandRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <thread>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

using namespace CommandRun;

// Where orin-collect writes: a device, a pipe or the standard output is written through and
// stays what it was; a report is never written over, whatever leads there. The device nodes
// are made by the test in its own folder, never the machine's.
class OutputsTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // The input folder of every run, set once in initTestCase. Later tests rely on finding it
    // unchanged.
    QString m_results;

    QString path(const QString& name) const { return m_dir.filePath(name); }

#ifdef Q_OS_UNIX
    // A character device like /dev/null (1, 3) or /dev/full (1, 7), in the test's folder.
    static bool makeDevice(const QString& at, unsigned minor)
    {
        // Major number 1 is Linux's group of memory devices, in which minor 3 discards what is
        // written and minor 7 fails every write for lack of space. mknod needs root for this, so
        // callers check the user first.
        return mknod(QFile::encodeName(at).constData(), S_IFCHR | 0666, makedev(1, minor)) == 0;
    }

    static bool isCharacterDevice(const QString& at)
    {
        // The word struct is needed because stat is also the name of the function called below.
        struct stat s
        {
        };
        // stat follows links, so the callers pass the node's own path and not that of a link to
        // it. A missing file gives false.
        return stat(QFile::encodeName(at).constData(), &s) == 0 && S_ISCHR(s.st_mode);
    }
#endif

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_results = path("Results");
        // Both runs have the code A1, so the second write moves the first report aside. The folder
        // then holds A1.ZK.txt and the A1.ZK.txt.1.bak that a later test links to.
        QVERIFY(!StationReports::write(runOf(QStringLiteral("A1"), 1), m_results).isEmpty());
        QVERIFY(!StationReports::write(runOf(QStringLiteral("A1"), 2), m_results).isEmpty());
    }

    void specialTargetsAreWrittenThrough_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("target"); // "null", "full" (devices) or "pipe"
        QTest::addColumn<bool>("throughLink");
        QTest::addColumn<int>("status");

        QTest::newRow("table to a null device") << "-o"
                                                << "null" << false << 0;
        QTest::newRow("table through a link to a null device") << "-o"
                                                               << "null" << true << 0;
        QTest::newRow("chart to a null device") << "--chart"
                                                << "null" << false << 0;
        // A full device opens normally and fails only when data reaches it, so this row shows that
        // errors of writing are noticed, not just errors of opening.
        QTest::newRow("table to a full device") << "-o"
                                                << "full" << false << 2;
        QTest::newRow("chart to a full device") << "--chart"
                                                << "full" << false << 2;
        QTest::newRow("table to a named pipe") << "-o"
                                               << "pipe" << false << 0;
    }

    void specialTargetsAreWrittenThrough()
    {
#ifndef Q_OS_UNIX
        QSKIP("device nodes and named pipes are made here only on Unix");
#else
        QFETCH(QString, option);
        QFETCH(QString, target);
        QFETCH(bool, throughLink);
        QFETCH(int, status);
        QTemporaryDir dir;
        const QString node = dir.filePath(target);
        if (target == QLatin1String("pipe")) {
            // A named pipe can be made by any user, so this row runs even where the device rows
            // are skipped.
            QCOMPARE(mkfifo(QFile::encodeName(node).constData(), 0600), 0);
        } else {
            if (geteuid() != 0)
                QSKIP("making a device node needs root");
            QVERIFY(makeDevice(node, target == QLatin1String("null") ? 3 : 7));
        }
        // node is the target itself and named is the path the command is given. They differ only
        // in the row with a link.
        QString named = node;
        if (throughLink) {
            named = dir.filePath("link");
            QVERIFY(QFile::link(node, named));
        }

        // A pipe is read while the table is written.
        QByteArray piped;
        // Must be running before collect is called: opening a pipe for writing waits until
        // somebody opens it for reading, and collect runs in this thread, so without the reader
        // the test would hang.
        std::thread reader;
        if (target == QLatin1String("pipe")) {
            reader = std::thread([&] {
                QFile in(node);
                if (in.open(QIODevice::ReadOnly))
                    piped = in.readAll();
            });
        }
        // The join has to come before piped is looked at, since the other thread fills it. A
        // std::thread that is destroyed while still joinable ends the whole program.
        const CommandOutcome o = collect({option, named, m_results});
        if (reader.joinable())
            reader.join();

        QCOMPARE(o.status, status);
        // The message must give the path as the user typed it, even when that is a link.
        if (status == int(CollectCommand::Failed))
            QVERIFY2(o.err.contains(QStringLiteral("не удалось записать «%1»").arg(named)),
                     qPrintable(o.err));
        if (target == QLatin1String("pipe"))
            QVERIFY(piped.contains("source_file,date,code,"));
        else
            QVERIFY2(isCharacterDevice(node), "the device node was replaced");
        // Writing through a link must leave it a link. Where none was made, the target must not
        // have become one.
        QCOMPARE(QFileInfo(named).isSymLink(), throughLink);
#endif
    }

    void reportsAndTheOtherOutputAreNeverWrittenOver_data()
    {
        QTest::addColumn<QStringList>("arguments"); // "@name" is a path in the test's folder
        QTest::addColumn<QString>("message");

        QTest::newRow("table through a link to a report")
            << QStringList{"-o", "@to-report"} << "по ссылке";
        QTest::newRow("chart through a link to a backup")
            << QStringList{"--chart", "@to-backup.svg"} << "резервной копии";
        QTest::newRow("table through two links to a report")
            << QStringList{"-o", "@to-link"} << "по ссылке";
        // B9 has no report, so the link leads nowhere yet. Writing through it would create a file
        // under a report's name.
        QTest::newRow("table through a link to a report not written yet")
            << QStringList{"-o", "@to-new-report"} << "по ссылке";
        // copy.txt is no link and is not named like a report, so only its content can give it
        // away.
        QTest::newRow("table over a copy of a report")
            << QStringList{"-o", "@copy.txt"} << "отчёт станции";
        QTest::newRow("table and chart in one file")
            << QStringList{"-o", "@out.csv", "--chart", "@out.csv"} << "в один файл";
        // out.csv does not exist yet, so the two outputs must be found to be one file from where
        // the link leads.
        QTest::newRow("chart through a link to the table")
            << QStringList{"-o", "@out.csv", "--chart", "@to-out.svg"} << "в один файл";
        QTest::newRow("codebook over the chart")
            << QStringList{"--chart", "@out.svg", "--codebook", "@out.svg"} << "в один файл";
        QTest::newRow("table into a folder") << QStringList{"-o", "@Results"} << "папка";
    }

    void reportsAndTheOtherOutputAreNeverWrittenOver()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
#ifndef Q_OS_UNIX
        // Rows whose arguments hold a link are left out here; the others still run.
        if (message == QLatin1String("по ссылке") || arguments.join(' ').contains("@to-"))
            QSKIP("symbolic links are made here only on Unix");
#endif
        QTemporaryDir dir;
        const QString report = m_results + "/A1.ZK.txt";
        // QFile::link takes the target first and the new link second. The targets B9.ZK.txt and
        // out.csv do not exist, which a symbolic link permits.
        QVERIFY(QFile::link(report, dir.filePath("to-report")));
        QVERIFY(QFile::link(report + ".1.bak", dir.filePath("to-backup.svg")));
        QVERIFY(QFile::link(dir.filePath("to-report"), dir.filePath("to-link")));
        QVERIFY(QFile::link(m_results + "/B9.ZK.txt", dir.filePath("to-new-report")));
        QVERIFY(QFile::copy(report, dir.filePath("copy.txt")));
        QVERIFY(QFile::link(dir.filePath("out.csv"), dir.filePath("to-out.svg")));
        // Taken after the links and the copy are made, so that any later difference is the
        // command's doing.
        const auto before = snapshot(m_dir.path());
        const auto beforeHere = snapshot(dir.path());

        // Turns "@out.csv" into a path in this run's folder and leaves options such as "-o" alone.
        // "@Results" is the exception, because the reports live in the shared folder.
        for (QString& argument : arguments) {
            if (argument.startsWith(QLatin1Char('@')))
                argument = argument.mid(1) == QLatin1String("Results")
                               ? m_results
                               : dir.filePath(argument.mid(1));
        }
        const CommandOutcome o = collect(arguments << m_results);
        QCOMPARE(o.status, int(CollectCommand::Failed));
        QVERIFY2(o.err.contains(message), qPrintable(o.err));
        // One line end means one message: the command stops at the first refusal.
        QCOMPARE(o.err.count(QLatin1Char('\n')), 1);
        QVERIFY(o.out.isEmpty());
        // Both folders must be as before, so a refused chart must not leave behind a table that
        // was already written.
        QCOMPARE(snapshot(m_dir.path()), before);
        QCOMPARE(snapshot(dir.path()), beforeHere);
    }

    // The real program, its standard output a pipe or a device made here.
    void standardOutputIsWrittenThrough_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("standardOutput"); // "" a pipe to the test, or a device
        QTest::addColumn<int>("status");

        QTest::newRow("-o /dev/stdout into a pipe") << QStringList{"-o", "/dev/stdout"} << "" << 0;
        QTest::newRow("-o /dev/stdout onto a null device")
            << QStringList{"-o", "/dev/stdout"} << "null" << 0;
        QTest::newRow("the table onto a full device") << QStringList{} << "full" << 2;
        QTest::newRow("the summary onto a full device") << QStringList{"--summary"} << "full" << 2;
    }

    void standardOutputIsWrittenThrough()
    {
#ifndef Q_OS_LINUX
        QSKIP("/dev/stdout and device nodes are Linux's");
#else
        QFETCH(QStringList, options);
        QFETCH(QString, standardOutput);
        QFETCH(int, status);
        QTemporaryDir dir;
        QProcess tool;
        // Used only in the rows that name a device; the others leave the output as QProcess's
        // pipe.
        const QString device = dir.filePath(standardOutput);
        if (!standardOutput.isEmpty()) {
            if (geteuid() != 0)
                QSKIP("making a device node needs root");
            QVERIFY(makeDevice(device, standardOutput == QLatin1String("null") ? 3 : 7));
            // Has to be set before start, as QProcess connects the output when it launches the
            // program.
            tool.setStandardOutputFile(device);
        }
        // ORIN_COLLECT_TOOL must be defined by the build as a string literal with the program's
        // path. /dev/stdout means the child's own output here, which a call inside the test could
        // not show.
        tool.start(QStringLiteral(ORIN_COLLECT_TOOL), options << m_results);
        // Also false when the program could not be started, so the exit code below belongs to a
        // run that took place.
        QVERIFY(tool.waitForFinished(60000));
        QCOMPARE(tool.exitCode(), status);
        const QString err = QString::fromUtf8(tool.readAllStandardError());
        // Standard error has its own pipe, so the message arrives even when standard output
        // accepts nothing.
        if (status == int(CollectCommand::Failed))
            QVERIFY2(err.contains(QStringLiteral("не удалось записать")), qPrintable(err));
        if (standardOutput.isEmpty())
            QVERIFY(tool.readAllStandardOutput().contains("source_file,date,code,"));
        else
            QVERIFY2(isCharacterDevice(device), "the device node was replaced");
#endif
    }
};

QTEST_GUILESS_MAIN(OutputsTest)
#include "OutputsTest.moc"
