#include "JournalFile.h"

#include "ForwardingFileSystem.h"

#include <QTemporaryDir>
#include <QTest>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// The system's file operations, except that a sync waits until the test lets it go, and says
// which thread asked for it.
class HeldSyncs final : public ForwardingFileSystem
{
public:
    bool syncFile(QFileDevice& file) override
    {
        std::unique_lock lock(m_mutex);
        ++m_waiting;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_released; });
        threads.push_back(std::this_thread::get_id());
        return ForwardingFileSystem::syncFile(file);
    }

    void waitForASync()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_waiting > 0; });
    }
    void release()
    {
        const std::lock_guard lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }

    std::vector<std::thread::id> threads;

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_waiting = 0;
    bool m_released = false;
};

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The journal's file: every line is in the file as soon as append() returns, while the syncs
// that take it onto the disk run on a thread of their own and never hold the writer up.
class JournalFileTest : public QObject
{
    Q_OBJECT

private slots:
    void linesDoNotWaitForTheDisk()
    {
        const QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.ZK.open.journal.txt"));
        HeldSyncs files;
        JournalFile journal(files);
        QVERIFY(journal.create(path));
        QVERIFY(!JournalFile(files).create(path)); // an existing file is never taken over

        QVERIFY(journal.append("0\tшаг 0\tна экране\n"));
        files.waitForASync();
        // The sync is held: the lines still go straight into the file, as a reader (or what is
        // left after a kill) sees it.
        QVERIFY(journal.append("10\tшаг 0\tвыбран балл 4\n"));
        QVERIFY(journal.append("20\tшаг 0\tпродолжение\n"));
        QCOMPARE(
            contents(path),
            QByteArray("0\tшаг 0\tна экране\n10\tшаг 0\tвыбран балл 4\n20\tшаг 0\tпродолжение\n"));

        files.release();
        journal.close();
        QVERIFY(!journal.isOpen());
        QVERIFY(!files.threads.empty());
        for (const std::thread::id id : files.threads)
            QVERIFY(id != std::this_thread::get_id());
        // Lines that came while a sync ran were synced after it: the last sync saw them all.
        QVERIFY(files.threads.size() <= 2);
        QCOMPARE(journal.syncCost().syncs, int(files.threads.size()));
    }

    void folderThatIsNotThere()
    {
        const QTemporaryDir dir;
        JournalFile journal(systemFileSystem());
        QVERIFY(!journal.create(dir.filePath(QStringLiteral("missing/a.ZK.open.journal.txt"))));
        QVERIFY(!journal.append("0\tшаг 0\tна экране\n"));
    }
};

QTEST_GUILESS_MAIN(JournalFileTest)
#include "JournalFileTest.moc"
