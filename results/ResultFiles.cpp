#include "ResultFiles.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace ResultFiles {

QString suffix(Kind kind)
{
    switch (kind) {
    case Kind::Report:
        return QStringLiteral(".ZK.txt");
    case Kind::InterruptedReport:
        return QStringLiteral(".ZK.interrupted.txt");
    case Kind::Times:
        return QStringLiteral(".ZK.times.csv");
    case Kind::InterruptedTimes:
        return QStringLiteral(".ZK.interrupted.times.csv");
    case Kind::Journal:
        return QStringLiteral(".ZK.journal.txt");
    case Kind::InterruptedJournal:
        return QStringLiteral(".ZK.interrupted.journal.txt");
    case Kind::OpenJournal:
        return QStringLiteral(".ZK.open.journal.txt");
    case Kind::SupersededJournal:
        return QStringLiteral(".ZK.superseded.journal.txt");
    }
    return QString();
}

QString fileName(const QString& stem, Kind kind)
{
    return stem + suffix(kind);
}

std::optional<QString> stemOf(QStringView fileName, Kind kind)
{
    const QString end = suffix(kind);
    // Equal sizes are refused too, since a name that is only the suffix has no stem.
    if (fileName.size() <= end.size() || !fileName.endsWith(end, Qt::CaseInsensitive))
        return std::nullopt;
    return fileName.chopped(end.size()).toString();
}

std::optional<Kind> kindOf(QStringView fileName, bool* backup)
{
    if (backup)
        *backup = false;
    for (const Kind kind : AllKinds) {
        if (stemOf(fileName, kind))
            return kind;
    }
    if (!fileName.endsWith(u".bak", Qt::CaseInsensitive))
        return std::nullopt;
    const QStringView stem = fileName.chopped(4);
    const qsizetype dot = stem.lastIndexOf(QLatin1Char('.'));
    // An empty number must be refused here, because all_of is true for an empty range.
    if (dot < 0 || dot == stem.size() - 1)
        return std::nullopt;
    const QStringView number = stem.sliced(dot + 1);
    if (!std::all_of(number.begin(), number.end(),
                     [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }))
        return std::nullopt;
    // For A1.ZK.txt.2.bak the number is 2 and A1.ZK.txt is looked up again. The recursion also
    // resolves a backup of a backup; it passes no flag, so the flag is set here once the inner
    // name has proved to be of a kind.
    const std::optional<Kind> kind = kindOf(stem.first(dot));
    if (kind && backup)
        *backup = true;
    return kind;
}

QString backupName(const QString& path, int n)
{
    return QStringLiteral("%1.%2.bak").arg(path).arg(n);
}

QString unsavedStem(const QString& stamp)
{
    return QStringLiteral("unsaved-") + stamp;
}

QString beside(const QString& path, Kind from, Kind kind)
{
    // The same folder and stem: only the end of the path changes.
    const std::optional<QString> stem = stemOf(path, from);
    // stemOf() gets the whole path, so a bare suffix inside a folder still yields a stem, the
    // folder with its slash. That names no file and is refused.
    if (!stem || stem->endsWith(QLatin1Char('/')) || stem->endsWith(QLatin1Char('\\')))
        return QString();
    return fileName(*stem, kind);
}

QString shownPath(const QString& path)
{
    // A relative path is completed from the current working directory.
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

} // namespace ResultFiles
