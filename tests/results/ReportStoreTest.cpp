#include "ReportStore.h"

#include "RecordingErrorBox.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString Stamp = QStringLiteral("20261222-094234-321");
const QString Unsaved = QStringLiteral("/unsaved-20261222-094234-321.ZK.txt");

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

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

} // namespace

class ReportStoreTest : public QObject
{
    Q_OBJECT

private slots:
    void missingFolderIsCreated();
    void earlierReportsAreKept();
    void failureSavesElsewhere_data();
    void failureSavesElsewhere();
};

void ReportStoreTest::missingFolderIsCreated()
{
    QTemporaryDir dir;
    const ReportStore store(dir.path() + QStringLiteral("/station/Results"), QString());
    RecordingErrorBox errors;

    const ReportStore::Outcome outcome =
        store.save(QStringLiteral("К-17"), "report\r\n", Stamp, errors);

    QVERIFY(outcome.savedUnderCode);
    QCOMPARE(outcome.savedPath, dir.path() + QStringLiteral("/station/Results/К-17.ZK.txt"));
    QCOMPARE(readAll(outcome.savedPath), QByteArray("report\r\n"));
    QCOMPARE(errors.errors + errors.information, QStringList());
}

void ReportStoreTest::earlierReportsAreKept()
{
    QTemporaryDir dir;
    const ReportStore store(dir.path(), QString());
    RecordingErrorBox errors;
    const QString path = dir.path() + QStringLiteral("/7.ZK.txt");

    QVERIFY(store.save(QStringLiteral("7"), "first", Stamp, errors).backupPath.isEmpty());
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

    QTest::newRow("code names another folder") << "../escape" << false << false << "results";
    QTest::newRow("code is a device") << "nul" << false << false << "results";
    QTest::newRow("results folder cannot be created") << "К-17" << true << false << "fallback";
    QTest::newRow("nowhere to save") << "К-17" << true << true << "";
}

void ReportStoreTest::failureSavesElsewhere()
{
    QFETCH(QString, code);
    QFETCH(bool, resultsIsFile);
    QFETCH(bool, fallbackIsFile);
    QFETCH(QString, savedIn);

    QTemporaryDir dir;
    const QString results = dir.path() + QStringLiteral("/Results");
    const QString fallback = dir.path() + QStringLiteral("/spare");
    if (resultsIsFile)
        writeFile(results, "a file, not a folder");
    if (fallbackIsFile)
        writeFile(fallback, "a file, not a folder");
    const ReportStore store(results, fallback);
    RecordingErrorBox errors;
    const QByteArray bytes("22.12.2026\r\n\xCA-17\r\n");

    const ReportStore::Outcome outcome = store.save(code, bytes, Stamp, errors);

    QVERIFY(!outcome.savedUnderCode);
    QCOMPARE(errors.errors.value(0),
             QStringLiteral("Cannot create file ") +
                 native(QDir::cleanPath(results + QLatin1Char('/') + code + ".ZK.txt")) +
                 QLatin1Char('.'));
    if (savedIn.isEmpty()) {
        QCOMPARE(outcome.savedPath, QString());
        QCOMPARE(errors.errors.value(1),
                 QStringLiteral("Отчёт не удалось сохранить ни в одной из папок: %1, %2.")
                     .arg(native(results), native(fallback)));
        QCOMPARE(errors.information, QStringList());
        return;
    }
    const QString expectedPath = (savedIn == "results" ? results : fallback) + Unsaved;
    QCOMPARE(outcome.savedPath, expectedPath);
    QCOMPARE(readAll(expectedPath), bytes);
    QCOMPARE(errors.errors.size(), 1);
    QCOMPARE(errors.information,
             QStringList{QStringLiteral("Отчёт сохранён в файле ") + native(expectedPath) + "."});
    // Nothing was written under the unsafe name.
    QVERIFY(!QFile::exists(dir.path() + QStringLiteral("/escape.ZK.txt")));
}

QTEST_GUILESS_MAIN(ReportStoreTest)
#include "ReportStoreTest.moc"
