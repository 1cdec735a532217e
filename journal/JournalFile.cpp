#include "JournalFile.h"

#include "FileSystem.h"

#include <QElapsedTimer>
#include <QFileInfo>

JournalFile::JournalFile(FileSystem& files) : m_files(files) {}

JournalFile::~JournalFile()
{
    close();
}

bool JournalFile::create(const QString& path)
{
    close();
    m_file.setFileName(path);
    constexpr auto Everyone = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                              QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                              QFileDevice::ReadOther | QFileDevice::WriteOther;
    // Unbuffered: each write() of the QFile is one write to the system.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::NewOnly |
                         QIODevice::Unbuffered,
                     Everyone))
        return false;
    // While it is open it belongs to this run: a station that starts meanwhile on the same
    // folder does not take it for an interrupted one.
    m_files.claim(m_file);
    m_closing = false;
    m_unsynced = true; // the new name in its folder
    m_syncer = std::thread(&JournalFile::syncUntilClosed, this, path);
    return true;
}

bool JournalFile::append(const QByteArray& bytes)
{
    if (!m_file.isOpen())
        return false;
    if (m_file.write(bytes) != bytes.size())
        return false;
    {
        const std::lock_guard lock(m_mutex);
        m_unsynced = true;
    }
    m_wake.notify_one();
    return true;
}

void JournalFile::close()
{
    if (m_syncer.joinable()) {
        {
            const std::lock_guard lock(m_mutex);
            m_closing = true;
        }
        m_wake.notify_one();
        m_syncer.join();
    }
    m_file.close();
}

JournalFile::SyncCost JournalFile::syncCost() const
{
    const std::lock_guard lock(m_mutex);
    return m_cost;
}

void JournalFile::syncUntilClosed(QString path)
{
    // A handle of this thread's own: the station's thread writes through the other one meanwhile.
    QFile file(path);
    const bool opened =
        file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::ExistingOnly);
    bool folderSynced = false;
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_unsynced || m_closing; });
        if (!m_unsynced)
            return;
        m_unsynced = false;
        lock.unlock();
        QElapsedTimer timer;
        timer.start();
        if (!folderSynced)
            folderSynced = m_files.syncFolder(QFileInfo(path).absolutePath());
        if (opened)
            m_files.syncFile(file);
        const qint64 us = timer.nsecsElapsed() / 1000;
        lock.lock();
        ++m_cost.syncs;
        m_cost.totalUs += us;
        m_cost.longestUs = std::max(m_cost.longestUs, us);
    }
}
