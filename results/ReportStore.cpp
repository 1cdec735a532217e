#include "ReportStore.h"

#include "ErrorBox.h"
#include "FileSystem.h"
#include "ProjectVersion.h"
#include "ReportCode.h"
#include "ResultFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QStringList>

namespace {

// Any entry of that name, a dangling link included.
bool isTaken(const QString& path)
{
    const QFileInfo entry(path);
    return entry.exists() || entry.isSymLink();
}

// The new report's own file until it takes the report's name: beside the report, so that the
// rename stays within one file system, and created as the report itself would be (the umask
// applies, unlike to a QTemporaryFile). Removed unless kept.
class PartFile final : public QFile
{
public:
    explicit PartFile(const QString& report) : m_report(report) {}
    ~PartFile() override
    {
        close();
        if (!m_kept && !fileName().isEmpty())
            remove();
    }

    bool open()
    {
        constexpr auto Everyone =
            ReadOwner | WriteOwner | ReadGroup | WriteGroup | ReadOther | WriteOther;
        for (int attempt = 0; attempt < 16; ++attempt) {
            setFileName(QStringLiteral("%1.%2.part")
                            .arg(m_report)
                            .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
            if (QFile::open(QIODevice::WriteOnly | QIODevice::NewOnly, Everyone))
                return true;
            if (exists())
                continue; // taken by chance: another name
            break;
        }
        setFileName(QString());
        return false;
    }
    void keep() { m_kept = true; }

private:
    QString m_report;
    bool m_kept = false;
};

QString freeBackupName(const QString& path)
{
    for (int n = 1;; ++n) {
        const QString backup = ResultFiles::backupName(path, n);
        if (!isTaken(backup))
            return backup;
    }
}

} // namespace

ReportStore::ReportStore(QString resultsFolder, QString fallbackFolder, FileSystem& files)
    : m_resultsFolder(std::move(resultsFolder)), m_fallbackFolder(std::move(fallbackFolder)),
      m_files(files)
{
}

// The bytes go to `path` completely or not at all. At every moment `path` names a whole report,
// the earlier or the new one: the new bytes go to a file of their own and onto the disk first,
// the earlier report gets its second name "<path>.<N>.bak", and only then does the new file take
// `path` over in one rename. Returns false, with `path` as it was, when that cannot be done.
bool ReportStore::writeKeepingEarlier(const QString& path, const QByteArray& bytes,
                                      QString& backupPath) const
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return false;
    PartFile part(path);
    if (!part.open() || part.write(bytes) != bytes.size() || !m_files.syncFile(part))
        return false;
    part.close();

    QString backup;
    if (isTaken(path)) {
        backup = freeBackupName(path);
        if (!keepAs(path, backup))
            return false;
    }
    if (!m_files.replace(part.fileName(), path)) {
        // `path` still holds the earlier report; its second name goes again.
        if (!backup.isEmpty())
            QFile::remove(backup);
        return false;
    }
    part.keep();
    backupPath = backup;
    // The new name is on the disk; a failure here leaves the report in place all the same.
    m_files.syncFolder(folder);
    return true;
}

// The earlier report at `path` gets the second name `backup`, on the disk, while keeping its
// own. Where the file system has no hard links, a copy of it does.
bool ReportStore::keepAs(const QString& path, const QString& backup) const
{
    if (!m_files.hardLink(path, backup)) {
        QFile earlier(path);
        QFile copy(backup);
        if (!earlier.open(QIODevice::ReadOnly) || !copy.open(QIODevice::NewOnly))
            return false;
        const QByteArray bytes = earlier.readAll();
        if (earlier.error() != QFileDevice::NoError || copy.write(bytes) != bytes.size() ||
            !m_files.syncFile(copy)) {
            copy.close();
            QFile::remove(backup);
            return false;
        }
    }
    if (m_files.syncFolder(QFileInfo(path).absolutePath()))
        return true;
    QFile::remove(backup);
    return false;
}

QString ReportStore::defaultFallbackFolder()
{
    // The user's local data folder (~/.local/share, %LOCALAPPDATA%): never a roaming profile's,
    // which would carry respondents' data to other PCs.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QLatin1Char('/') + QLatin1String(InstallationName);
}

QString ReportStore::reportPath(const QString& code) const
{
    return m_resultsFolder + QLatin1Char('/') +
           ResultFiles::fileName(code, ResultFiles::Kind::Report);
}

bool ReportStore::writeFile(const QString& path, const QByteArray& bytes) const
{
    QString backup;
    return writeKeepingEarlier(path, bytes, backup);
}

bool ReportStore::moveKeepingEarlier(const QString& from, const QString& to) const
{
    if (isTaken(to) && !m_files.replace(to, freeBackupName(to)))
        return false;
    if (!m_files.replace(from, to))
        return false;
    m_files.syncFolder(QFileInfo(to).absolutePath());
    return true;
}

ReportStore::Outcome ReportStore::save(const QString& code, const QByteArray& bytes,
                                       const QString& stamp, ErrorBox& errors,
                                       ResultFiles::Kind kind) const
{
    Outcome outcome;
    // An unsafe code is never handed to the file system: it could name another folder or a
    // device. A safe one names the report in the fallback folder too.
    const bool safe = isSafeReportCode(code);
    const QString named = ResultFiles::fileName(code, kind);
    const QString unsaved = ResultFiles::fileName(ResultFiles::unsavedStem(stamp), kind);
    struct Place
    {
        QString folder;
        QString name;
    };
    QList<Place> places;
    if (safe)
        places << Place{m_resultsFolder, named} << Place{m_fallbackFolder, named};
    places << Place{m_resultsFolder, unsaved} << Place{m_fallbackFolder, unsaved};
    // Where it would have gone: the results folder, under its code.
    const QString wanted = m_resultsFolder + QLatin1Char('/') + named;
    QStringList tried;
    for (const Place& place : places) {
        if (place.folder.isEmpty())
            continue;
        const QString path = place.folder + QLatin1Char('/') + place.name;
        const QString shownFolder = QDir::toNativeSeparators(QDir(place.folder).absolutePath());
        if (!tried.contains(shownFolder))
            tried << shownFolder;
        if (!writeKeepingEarlier(path, bytes, outcome.backupPath))
            continue;
        outcome.savedPath = path;
        outcome.savedUnderCode = safe && place.name == named;
        if (path != wanted || !safe) {
            errors.showInformation(
                QStringLiteral("Отчёт не удалось записать в файл %1. Он сохранён в файле %2")
                    .arg(ResultFiles::shownPath(wanted), ResultFiles::shownPath(path)));
        }
        return outcome;
    }
    errors.showError(QStringLiteral("Отчёт не удалось сохранить ни в одной из папок: ") +
                     tried.join(QStringLiteral(", ")));
    return outcome;
}

QString ReportStore::prepare()
{
    if (canWriteIn(m_resultsFolder))
        return {};
    const QString results = ResultFiles::shownPath(m_resultsFolder);
    if (!m_fallbackFolder.isEmpty() && canWriteIn(m_fallbackFolder)) {
        m_resultsFolder = m_fallbackFolder;
        return QStringLiteral("В папку результатов %1 нельзя записать файлы. Отчёты и журналы "
                              "прохождений будут сохраняться в папке %2")
            .arg(results, ResultFiles::shownPath(m_fallbackFolder));
    }
    return QStringLiteral("Ни в папку результатов %1, ни в папку %2 нельзя записать файлы: "
                          "отчёты и журналы прохождений не будут сохранены. Закройте программу и "
                          "исправьте доступ к папке результатов")
        .arg(results, ResultFiles::shownPath(m_fallbackFolder));
}

bool ReportStore::canWriteIn(const QString& folder) const
{
    // As a report is written (a file of its own, onto the disk, renamed) and a journal is
    // created, under a name no run uses.
    if (folder.isEmpty())
        return false;
    const QString probe = folder + QStringLiteral("/.orin-zk-write-check");
    QString backup;
    const bool written = writeKeepingEarlier(probe, QByteArrayLiteral("ORIN-ZK\r\n"), backup);
    QFile::remove(probe);
    if (!backup.isEmpty())
        QFile::remove(backup);
    return written;
}
