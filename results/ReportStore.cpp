#include "ReportStore.h"

#include "ErrorBox.h"
#include "ReportCode.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

const QString ReportSuffix = QStringLiteral(".ZK.txt");

QString nativeAbsolute(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

#ifdef Q_OS_UNIX
// A renamed file survives a power loss only once its folder's entry is on disk too.
bool syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}
#endif

bool writeAtomically(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
#ifdef Q_OS_UNIX
    // QSaveFile does not sync; without it a crash after the rename can leave an empty report.
    if (::fsync(file.handle()) != 0) {
        file.cancelWriting();
        return false;
    }
#endif
    if (!file.commit())
        return false;
#ifdef Q_OS_UNIX
    return syncFolder(QFileInfo(path).absolutePath());
#else
    return true;
#endif
}

// The bytes go to `path` completely or not at all; an earlier file of that name is renamed to
// "<path>.<N>.bak" first. Returns false, with nothing half-written, when that cannot be done.
bool writeKeepingEarlier(const QString& path, const QByteArray& bytes, QString& backupPath)
{
    const QFileInfo target(path);
    if (!QDir().mkpath(target.absolutePath()))
        return false;
    if (target.exists() || target.isSymLink()) {
        QString backup;
        for (int n = 1;; ++n) {
            backup = QStringLiteral("%1.%2.bak").arg(path).arg(n);
            const QFileInfo candidate(backup);
            if (!candidate.exists() && !candidate.isSymLink())
                break;
        }
        if (!QFile::rename(path, backup))
            return false;
        backupPath = backup;
    }
    if (writeAtomically(path, bytes))
        return true;
    // The earlier report goes back under its own name.
    if (!backupPath.isEmpty() && QFile::rename(backupPath, path))
        backupPath.clear();
    return false;
}

} // namespace

ReportStore::ReportStore(QString resultsFolder, QString fallbackFolder)
    : m_resultsFolder(std::move(resultsFolder)), m_fallbackFolder(std::move(fallbackFolder))
{
}

QString ReportStore::defaultResultsFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Results");
}

QString ReportStore::defaultFallbackFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString ReportStore::reportPath(const QString& code) const
{
    return m_resultsFolder + QLatin1Char('/') + code + ReportSuffix;
}

ReportStore::Outcome ReportStore::save(const QString& code, const QByteArray& bytes,
                                       const QString& stamp, ErrorBox& errors) const
{
    Outcome outcome;
    const QString path = reportPath(code);
    // An unsafe code is never handed to the file system: it could name another folder or a
    // device.
    if (isSafeReportCode(code) && writeKeepingEarlier(path, bytes, outcome.backupPath)) {
        outcome.savedUnderCode = true;
        outcome.savedPath = path;
        return outcome;
    }
    errors.showError(QStringLiteral("Cannot create file ") + nativeAbsolute(path));

    const QString unsaved = QStringLiteral("unsaved-") + stamp + ReportSuffix;
    QStringList tried;
    for (const QString& folder : {m_resultsFolder, m_fallbackFolder}) {
        if (folder.isEmpty())
            continue;
        tried << QDir::toNativeSeparators(QDir(folder).absolutePath());
        const QString candidate = folder + QLatin1Char('/') + unsaved;
        QString backup;
        if (writeKeepingEarlier(candidate, bytes, backup)) {
            outcome.savedPath = candidate;
            outcome.backupPath = backup;
            errors.showInformation(QStringLiteral("Отчёт сохранён в файле ") +
                                   nativeAbsolute(candidate));
            return outcome;
        }
    }
    errors.showError(QStringLiteral("Отчёт не удалось сохранить ни в одной из папок: ") +
                     tried.join(QStringLiteral(", ")));
    return outcome;
}
