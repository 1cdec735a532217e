#include "ResultFiles.h"

#include <QDir>
#include <QFileInfo>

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
    if (fileName.size() <= end.size() || !fileName.endsWith(end, Qt::CaseInsensitive))
        return std::nullopt;
    return fileName.chopped(end.size()).toString();
}

QString unsavedStem(const QString& stamp)
{
    return QStringLiteral("unsaved-") + stamp;
}

QString beside(const QString& path, Kind from, Kind kind)
{
    const QFileInfo file(path);
    const std::optional<QString> stem = stemOf(file.fileName(), from);
    if (!stem)
        return QString();
    return file.dir().filePath(fileName(*stem, kind));
}

} // namespace ResultFiles
