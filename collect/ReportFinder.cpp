#include "ReportFinder.h"

#include "CommandLine.h"
#include "ResultFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <algorithm>

namespace {

using ResultFiles::Kind;

// A finished or an interrupted run's report.
bool isReport(std::optional<Kind> kind)
{
    return kind == Kind::Report || kind == Kind::InterruptedReport;
}

bool isInside(const QString& folder, const QString& other)
{
    return folder == other ||
           folder.startsWith(other.endsWith(QLatin1Char('/')) ? other : other + QLatin1Char('/'));
}

class Finder
{
public:
    explicit Finder(const FinderOptions& options) : m_options(options) {}

    // One file (or link, pipe, device) named on the command line or met in a folder.
    // `canonical` is the file's canonical path where the caller knows it already.
    void consider(const QFileInfo& info, const QString& shown, const QString& canonical = {})
    {
        bool backup = false;
        const std::optional<Kind> kind = ResultFiles::kindOf(info.fileName(), &backup);
        const bool report = isReport(kind);
        const bool read = report && (!backup || m_options.includeBackups) &&
                          (kind == Kind::Report || m_options.interrupted);
        if (info.isSymLink() && !info.exists()) {
            note(read ? m_found.refused : m_found.skipped, shown,
                 QStringLiteral("ссылка на файл, которого нет"));
        } else if (!read) {
            if (const std::optional<QString> why = whySkipped(kind, backup))
                note(m_found.skipped, shown, *why);
        } else if (!info.isFile()) {
            note(m_found.refused, shown,
                 QStringLiteral("не обычный файл (канал, устройство или сокет): не читается"));
        } else {
            const QString key = canonical.isEmpty() ? info.canonicalFilePath() : canonical;
            const auto first = m_seen.constFind(key);
            if (first != m_seen.cend()) {
                note(m_found.skipped, shown,
                     QStringLiteral("тот же файл, что %1, читается один раз")
                         .arg(CommandLine::quoted(*first)));
            } else {
                m_seen.insert(key, shown);
                m_found.files << shown;
                m_found.folders << m_folder;
            }
        }
    }

    void search(const QString& folder)
    {
        m_folder = QDir::toNativeSeparators(folder);
        // Hidden and system entries too: a code may start with a dot, and a pipe or a broken
        // link that bears a report's name must be reported rather than passed over.
        QDirIterator it(folder,
                        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        std::vector<QFileInfo> entries;
        while (it.hasNext())
            entries.push_back(it.nextFileInfo());
        std::sort(entries.begin(), entries.end(), [](const QFileInfo& a, const QFileInfo& b) {
            return a.filePath() < b.filePath();
        });
        // The search never enters a link to a folder, so below the folder's canonical path an
        // entry that is no link has its own canonical path already: no lookup of every file's
        // path, component by component, is needed.
        const QString root = QFileInfo(folder).canonicalFilePath();
        const qsizetype rootLength = QDir(folder).path().size();
        for (const QFileInfo& entry : entries) {
            const QString shown = QDir::toNativeSeparators(entry.filePath());
            if (!entry.isDir())
                consider(entry, shown,
                         entry.isSymLink() ? QString() : root + entry.filePath().mid(rootLength));
            else if (entry.isSymLink())
                note(m_found.skipped, shown,
                     QStringLiteral("ссылка на папку: поиск по ссылкам на папки не идёт"));
            else if (!entry.isReadable() || !entry.isExecutable())
                note(m_found.refused, shown, QStringLiteral("папку не удалось прочитать"));
        }
    }

    void searched() { m_folder.clear(); }

    void missing(const QString& path)
    {
        m_found.problems << QStringLiteral("нет такого файла или папки: ") +
                                CommandLine::quoted(path);
    }

    FoundReports take() { return std::move(m_found); }

private:
    static void note(std::vector<ReportError>& list, const QString& file, const QString& why)
    {
        list.push_back(ReportError{file, 0, why});
    }

    // Why a file of that kind is not read; none for the station's files beside the reports.
    std::optional<QString> whySkipped(std::optional<Kind> kind, bool backup) const
    {
        if (!kind)
            return QStringLiteral("не отчёт: имя не оканчивается на .ZK.txt");
        if (isReport(kind) && backup && !m_options.includeBackups)
            return QStringLiteral("резервная копия прежнего отчёта: читается с "
                                  "--include-backups");
        if (kind == Kind::InterruptedReport)
            return QStringLiteral("отчёт прерванного прохождения: с --plain-table не читается");
        if (kind == Kind::OpenJournal && !backup)
            return QStringLiteral("журнал незаконченного прохождения: станция восстановит из "
                                  "него отчёт, когда её запустят снова");
        return std::nullopt;
    }

    FinderOptions m_options;
    FoundReports m_found;
    QHash<QString, QString> m_seen; // canonical path: the path it was first read under
    QString m_folder;               // the folder argument being searched
};

} // namespace

bool isStationFileName(QStringView name)
{
    return ResultFiles::kindOf(name).has_value();
}

FoundReports findReports(const QStringList& paths, const FinderOptions& options)
{
    Finder finder(options);
    // The canonical folder of each folder argument, empty for a file argument.
    QStringList folders;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (!info.exists() && !info.isSymLink())
            finder.missing(path);
        folders << (info.isDir() ? info.canonicalFilePath() : QString());
    }

    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QString& folder = folders[i];
        if (folder.isEmpty()) {
            const QFileInfo info(paths[i]);
            if (info.exists() || info.isSymLink())
                finder.consider(info, QDir::toNativeSeparators(paths[i]));
            continue;
        }
        bool covered = false;
        for (qsizetype j = 0; j < paths.size() && !covered; ++j) {
            if (j == i || folders[j].isEmpty())
                continue;
            // The same folder twice counts at its first place; a folder inside another not at all.
            covered = folder == folders[j] ? j < i : isInside(folder, folders[j]);
        }
        if (!covered) {
            finder.search(paths[i]);
            finder.searched();
        }
    }
    return finder.take();
}
