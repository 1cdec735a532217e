#include "ReportFinder.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <algorithm>

namespace {

const QString ReportSuffix = QStringLiteral(".ZK.txt");

bool isInside(const QString& folder, const QString& other)
{
    return folder == other ||
           folder.startsWith(other.endsWith(QLatin1Char('/')) ? other : other + QLatin1Char('/'));
}

} // namespace

bool isReportFileName(QStringView name, bool includeBackups)
{
    if (name.endsWith(ReportSuffix, Qt::CaseInsensitive))
        return name.size() > ReportSuffix.size();
    if (!includeBackups || !name.endsWith(u".bak", Qt::CaseInsensitive))
        return false;
    // "<report name>.<N>.bak"
    const QStringView stem = name.chopped(4);
    const qsizetype dot = stem.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || dot == stem.size() - 1)
        return false;
    const QStringView number = stem.sliced(dot + 1);
    const bool digits = std::all_of(number.begin(), number.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    return digits && isReportFileName(stem.first(dot), false);
}

FoundReports findReports(const QStringList& folders, bool includeBackups)
{
    FoundReports found;
    QStringList canonical;
    for (const QString& folder : folders) {
        const QFileInfo info(folder);
        if (!info.exists()) {
            found.problems << QStringLiteral("папка не найдена: ") + folder;
            canonical << QString();
        } else if (!info.isDir()) {
            found.problems << QStringLiteral("это не папка: ") + folder;
            canonical << QString();
        } else {
            canonical << info.canonicalFilePath();
        }
    }

    for (qsizetype i = 0; i < folders.size(); ++i) {
        const QString& path = canonical[i];
        if (path.isEmpty())
            continue;
        bool covered = false;
        for (qsizetype j = 0; j < folders.size() && !covered; ++j) {
            if (j == i || canonical[j].isEmpty())
                continue;
            // The same folder twice counts at its first place; a folder inside another not at all.
            covered = path == canonical[j] ? j < i : isInside(path, canonical[j]);
        }
        if (covered)
            continue;

        QStringList files;
        QDirIterator it(folders[i], QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            if (isReportFileName(it.fileName(), includeBackups))
                files << QDir::toNativeSeparators(it.filePath());
        }
        files.sort();
        found.files << files;
    }
    return found;
}
