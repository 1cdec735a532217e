#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <condition_variable>
#include <mutex>
#include <thread>

class FileSystem;

// A journal's file, written a line at a time. Each line goes to the operating system in one
// write as it is appended, unbuffered, so that it outlives the process however it ends (kill -9,
// a crash). Getting it onto the disk too, against a power cut, takes a sync that may last tens of
// milliseconds (more on a network share): a thread of the file's own does it, so the caller never
// waits for the disk. It syncs after every write, several lines at once when they come faster
// than the disk.
class JournalFile
{
public:
    explicit JournalFile(FileSystem& files);
    // Closes the file as close() does.
    ~JournalFile();

    JournalFile(const JournalFile&) = delete;
    JournalFile& operator=(const JournalFile&) = delete;

    // Creates the file, which must not exist yet, in a folder that exists.
    bool create(const QString& path);
    // One write of the bytes. False when they were not all written (a full disk, a share gone).
    bool append(const QByteArray& bytes);
    // Waits for the sync of what was written, then closes the file.
    void close();

    bool isOpen() const { return m_file.isOpen(); }
    QString path() const { return m_file.fileName(); }

    // What the syncs have cost so far, for the benchmarks.
    struct SyncCost
    {
        int syncs = 0;
        qint64 totalUs = 0;
        qint64 longestUs = 0;
    };
    SyncCost syncCost() const;

private:
    void syncUntilClosed(QString path);

    FileSystem& m_files;
    QFile m_file;
    std::thread m_syncer;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_unsynced = false;
    bool m_closing = false;
    SyncCost m_cost;
};
