#include "ReportStore.h"

#include "FileSystem.h"
#include "ForwardingFileSystem.h"
#include "RecordingErrorBox.h"
#include "SystemFileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace {

const QString Stamp = QStringLiteral("20261222-094234-321");
// The stamp is handed to save() by the tests, so this name is known in advance. The leading slash
// lets it be appended to a folder path; without a folder it has to be cut off.
const QString Unsaved = QStringLiteral("/unsaved-20261222-094234-321.ZK.txt");

// A file that can't be opened and an empty one both give an empty array, so this alone doesn't
// prove that a file exists.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QVERIFY and QCOMPARE return from this helper only: on failure the test is marked as failed, but
// its caller runs on. The file is closed when it goes out of scope, before the caller goes on to
// save.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The files of a folder and what each holds.
using Folder = QMap<QString, QByteArray>;

// Hidden files are listed as well, because on Unix a leading dot hides a file and the code "." is
// saved as "..ZK.txt". Subfolders are left out. QMap sorts by name, so comparing two snapshots
// doesn't depend on the order the folder lists them in.
Folder snapshot(const QString& folder)
{
    Folder files;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        files.insert(name, readAll(folder + QLatin1Char('/') + name));
    return files;
}

// The system's file operations, one step of a save each: every call is noted, what the folder
// holds before it (what a kill at that moment would leave) is handed to `beforeStep`, and the
// call numbered `failAt` (from 1) fails without doing anything.
class SteppedFileSystem final : public ForwardingFileSystem
{
public:
    bool syncFile(QFileDevice& file) override
    {
        // The real operation is passed as a lambda, so step() can decide whether it runs at all.
        return step(QStringLiteral("syncFile"), [&] { return systemFileSystem().syncFile(file); });
    }
    bool syncFolder(const QString& folder) override
    {
        return step(QStringLiteral("syncFolder"),
                    [&] { return systemFileSystem().syncFolder(folder); });
    }
    bool hardLink(const QString& existing, const QString& link) override
    {
        return step(QStringLiteral("hardLink"),
                    [&] { return systemFileSystem().hardLink(existing, link); });
    }
    bool replace(const QString& from, const QString& to) override
    {
        return step(QStringLiteral("replace"),
                    [&] { return systemFileSystem().replace(from, to); });
    }

    // 0 means no failure, as the number of calls is at least 1 when it is compared.
    int failAt = 0;
    QStringList calls;
    // An empty lambda rather than an empty std::function, because calling the latter throws.
    std::function<void()> beforeStep = [] {};

private:
    template <class Call> bool step(const QString& name, Call call)
    {
        // Noting the name before the comparison makes the first call number 1. The list only
        // grows, so its size equals failAt at most once and calls after the failed one go through.
        calls << name;
        beforeStep();
        // A failing step returns false without touching the disk, though beforeStep has already
        // run for it.
        return calls.size() == failAt ? false : call();
    }
};

} // namespace

class ReportStoreTest : public QObject
{
    Q_OBJECT

private slots:
    void fallbackFolderIsLocalAndNamedLikeTheInstallation();
    void missingFolderIsCreated();
    void earlierReportsAreKept();
    void failureSavesElsewhere_data();
    void failureSavesElsewhere();
    void codeIsTakenAsTyped_data();
    void codeIsTakenAsTyped();
    void earlierReportKeepsItsNameThroughout();
    void faultBetweenTheSteps_data();
    void faultBetweenTheSteps();
};

void ReportStoreTest::missingFolderIsCreated()
{
    QTemporaryDir dir;
    // Both "station" and "Results" are missing, so the save has to create the whole path and not
    // just its last folder. The second argument, the fallback folder, is left empty here.
    const ReportStore store(dir.path() + QStringLiteral("/station/Results"), QString(),
                            systemFileSystem());
    RecordingErrorBox errors;

    const ReportStore::Outcome outcome =
        store.save(QStringLiteral("К-17"), "report\r\n", Stamp, errors);

    QVERIFY(outcome.savedUnderCode);
    QCOMPARE(outcome.savedPath, dir.path() + QStringLiteral("/station/Results/К-17.ZK.txt"));
    QCOMPARE(readAll(outcome.savedPath), QByteArray("report\r\n"));
    // Joining both lists checks in one go that a normal save shows neither an error nor a message.
    QCOMPARE(errors.errors + errors.information, QStringList());
}

void ReportStoreTest::earlierReportsAreKept()
{
    QTemporaryDir dir;
    const ReportStore store(dir.path(), QString(), systemFileSystem());
    RecordingErrorBox errors;
    const QString path = dir.path() + QStringLiteral("/7.ZK.txt");

    QVERIFY(store.save(QStringLiteral("7"), "first", Stamp, errors).backupPath.isEmpty());
    // The saves happen inside these checks, so their order matters. The second one moves "first"
    // to .1.bak and the third moves "second" to .2.bak: a higher number means a later report, and
    // existing backups aren't renamed.
    QCOMPARE(store.save(QStringLiteral("7"), "second", Stamp, errors).backupPath,
             path + QStringLiteral(".1.bak"));
    QCOMPARE(store.save(QStringLiteral("7"), "third", Stamp, errors).backupPath,
             path + QStringLiteral(".2.bak"));

    QCOMPARE(readAll(path), QByteArray("third"));
    QCOMPARE(readAll(path + QStringLiteral(".2.bak")), QByteArray("second"));
    QCOMPARE(readAll(path + QStringLiteral(".1.bak")), QByteArray("first"));
    QCOMPARE(errors.errors, QStringList());
}

void ReportStoreTest::failureSavesElsewhere_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("resultsIsFile");
    QTest::addColumn<bool>("fallbackIsFile");
    // Where the report is expected: "results", "fallback" or "" (nowhere).
    QTest::addColumn<QString>("savedIn");
    QTest::addColumn<bool>("underCode"); // else as an "unsaved" file

    QTest::newRow("code names another folder")
        << "../escape" << false << false << "results" << false;
    QTest::newRow("code is a device") << "nul" << false << false << "results" << false;
    QTest::newRow("results folder cannot be created")
        << "К-17" << true << false << "fallback" << true;
    QTest::newRow("nowhere to save") << "К-17" << true << true << "" << false;
}

// A report that cannot go under its code into the results folder goes under its code into the
// fallback folder, or (a code that names no file) as an "unsaved" file; one message in Russian
// says where it went.
void ReportStoreTest::failureSavesElsewhere()
{
    QFETCH(QString, code);
    QFETCH(bool, resultsIsFile);
    QFETCH(bool, fallbackIsFile);
    QFETCH(QString, savedIn);
    QFETCH(bool, underCode);

    QTemporaryDir dir;
    const QString results = dir.path() + QStringLiteral("/Results");
    const QString fallback = dir.path() + QStringLiteral("/spare");
    if (resultsIsFile)
        writeFile(results, "a file, not a folder");
    if (fallbackIsFile)
        writeFile(fallback, "a file, not a folder");
    const ReportStore store(results, fallback, systemFileSystem());
    RecordingErrorBox errors;
    const QByteArray bytes("22.12.2026\r\n\xCA-17\r\n");

    const ReportStore::Outcome outcome = store.save(code, bytes, Stamp, errors);

    QCOMPARE(outcome.savedUnderCode, underCode);
    if (savedIn.isEmpty()) {
        QCOMPARE(outcome.savedPath, QString());
        QCOMPARE(
            errors.errors,
            QStringList{QStringLiteral("Отчёт не удалось сохранить ни в одной из папок: %1, %2.")
                            .arg(native(results), native(fallback))});
        QCOMPARE(errors.information, QStringList());
        return;
    }
    const QString expectedPath = (savedIn == "results" ? results : fallback) +
                                 (underCode ? QStringLiteral("/К-17.ZK.txt") : Unsaved);
    QCOMPARE(outcome.savedPath, expectedPath);
    QCOMPARE(readAll(expectedPath), bytes);
    QCOMPARE(errors.errors, QStringList());
    QCOMPARE(
        errors.information,
        QStringList{QStringLiteral("Отчёт не удалось записать в файл %1. Он сохранён в файле %2.")
                        .arg(native(QDir::cleanPath(results + QLatin1Char('/') + code +
                                                    QStringLiteral(".ZK.txt"))),
                             native(expectedPath))});
    // Nothing was written under the unsafe name.
    QVERIFY(!QFile::exists(dir.path() + QStringLiteral("/escape.ZK.txt")));
}

void ReportStoreTest::codeIsTakenAsTyped_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("trailing dot") << QStringLiteral("Цех 3.");
    QTest::newRow("trailing blank") << QStringLiteral("R-1 ");
    QTest::newRow("dot") << QStringLiteral(".");
}

// ".ZK.txt" follows the code, so a trailing dot or blank stays part of the file's name.
void ReportStoreTest::codeIsTakenAsTyped()
{
    QFETCH(QString, code);
    QTemporaryDir dir;
    const ReportStore store(dir.path(), QString(), systemFileSystem());
    RecordingErrorBox errors;

    const ReportStore::Outcome outcome = store.save(code, "report", Stamp, errors);

    QVERIFY(outcome.savedUnderCode);
    // The inner parentheses keep the macro from splitting the braces at their comma. The whole
    // folder is compared, so "R-1 " must give exactly "R-1 .ZK.txt" and nothing beside it.
    QCOMPARE(snapshot(dir.path()), (Folder{{code + QStringLiteral(".ZK.txt"), "report"}}));
    QCOMPARE(errors.errors, QStringList());
}

// Whenever the station stops during a save, the code's own name holds a whole report: the
// earlier one until the new one takes its place.
void ReportStoreTest::earlierReportKeepsItsNameThroughout()
{
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("C1.ZK.txt")), "earlier");
    SteppedFileSystem files;
    QList<Folder> moments;
    // Runs before each of the store's steps, so each entry shows what would be on disk if the save
    // stopped there.
    files.beforeStep = [&] { moments << snapshot(dir.path()); };
    const ReportStore store(dir.path(), QString(), files);
    RecordingErrorBox errors;

    const ReportStore::Outcome outcome = store.save(QStringLiteral("C1"), "new", Stamp, errors);

    QVERIFY(outcome.savedUnderCode);
    // The order carries the guarantee: the new bytes are flushed before they get the code's name,
    // and the earlier report gets its second name before replace() takes the first one away.
    QCOMPARE(files.calls,
             (QStringList{"syncFile", "hardLink", "syncFolder", "replace", "syncFolder"}));
    // The hook sees the folder before a step, not after it, so the final state is added by hand:
    // five steps give six moments.
    moments << snapshot(dir.path());
    for (const Folder& moment : moments) {
        // A missing file reads as empty here and fails the check too, so the name may not vanish
        // even for a moment.
        const QByteArray report = moment.value(QStringLiteral("C1.ZK.txt"));
        QVERIFY2(report == "earlier" || report == "new", report.constData());
    }
    QCOMPARE(moments.last(), (Folder{{QStringLiteral("C1.ZK.txt"), "new"},
                                     {QStringLiteral("C1.ZK.txt.1.bak"), "earlier"}}));
    QCOMPARE(errors.errors, QStringList());
}

void ReportStoreTest::faultBetweenTheSteps_data()
{
    QTest::addColumn<int>("failAt");
    QTest::addColumn<bool>("savedUnderCode");
    QTest::addColumn<QByteArray>("backup"); // what C1.ZK.txt.1.bak holds; empty: no such file

    // The steps: the new bytes onto the disk, the earlier report's second name, that name onto
    // the disk, the new report under the code, that onto the disk.
    QTest::newRow("new bytes not on the disk") << 1 << false << QByteArray();
    // A failed hard link doesn't end the save, and the backup still comes about.
    QTest::newRow("no hard links: a copy instead") << 2 << true << QByteArray("earlier");
    // The second name already exists when this step fails, so the expected empty backup means it
    // is removed again. The same holds for the refused rename in the next row.
    QTest::newRow("second name not on the disk") << 3 << false << QByteArray();
    QTest::newRow("rename refused") << 4 << false << QByteArray();
    // By now the new report has the code's name, so this failure is not reported and nothing is
    // rolled back.
    QTest::newRow("new name not on the disk") << 5 << true << QByteArray("earlier");
}

// A step that fails leaves the earlier report under its code, with no second copy of it and no
// part of the new one; the new report then goes to an "unsaved" file, as for any failure.
void ReportStoreTest::faultBetweenTheSteps()
{
    QFETCH(int, failAt);
    QFETCH(bool, savedUnderCode);
    QFETCH(QByteArray, backup);

    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("C1.ZK.txt")), "earlier");
    SteppedFileSystem files;
    files.failAt = failAt;
    const ReportStore store(dir.path(), QString(), files);
    RecordingErrorBox errors;

    const ReportStore::Outcome outcome = store.save(QStringLiteral("C1"), "new", Stamp, errors);

    QCOMPARE(outcome.savedUnderCode, savedUnderCode);
    Folder expected{{QStringLiteral("C1.ZK.txt"), savedUnderCode ? "new" : "earlier"}};
    if (!backup.isEmpty())
        expected.insert(QStringLiteral("C1.ZK.txt.1.bak"), backup);
    if (!savedUnderCode)
        expected.insert(Unsaved.mid(1), "new");
    QCOMPARE(snapshot(dir.path()), expected);
    QCOMPARE(errors.information.size(), savedUnderCode ? 0 : 1);
    QCOMPARE(errors.errors, QStringList());
}

// Reports that cannot be saved go to the user's own folder on this PC, named like the
// installation: on Windows the local application data, never the roaming one, which would
// carry respondents' data to every PC the user signs in to.
void ReportStoreTest::fallbackFolderIsLocalAndNamedLikeTheInstallation()
{
    const QString folder = ReportStore::defaultFallbackFolder();
    QCOMPARE(QFileInfo(folder).fileName(), QStringLiteral("ORIN-ZK"));
#ifdef Q_OS_WIN
    const QString local = QDir::fromNativeSeparators(qEnvironmentVariable("LOCALAPPDATA"));
    QVERIFY2(!local.isEmpty() && folder.startsWith(local + QLatin1Char('/'), Qt::CaseInsensitive),
             qPrintable(folder));
#else
    QCOMPARE(QFileInfo(folder).path(),
             QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
#endif
}

QTEST_GUILESS_MAIN(ReportStoreTest)
#include "ReportStoreTest.moc"
