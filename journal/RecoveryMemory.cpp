#include "RecoveryMemory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

constexpr qint64 MaxBytes = 8 * 1024 * 1024;

QStringList linesOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxBytes)
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The station's own files: one that is a link is neither followed nor replaced.
bool writable(const QString& path)
{
    return !QFileInfo(path).isSymLink() && QDir().mkpath(QFileInfo(path).absolutePath());
}

} // namespace

RecoveryMemory::RecoveryMemory(QString dataFolder) : m_dataFolder(std::move(dataFolder)) {}

QString RecoveryMemory::file(const char* name) const
{
    return m_dataFolder + QLatin1Char('/') + QLatin1String(name);
}

QSet<QUuid> RecoveryMemory::recoveredRuns() const
{
    QSet<QUuid> ids;
    for (const QString& line : linesOf(file("recovered-runs.txt"))) {
        const QUuid id = QUuid::fromString(line.trimmed());
        if (!id.isNull())
            ids.insert(id);
    }
    return ids;
}

void RecoveryMemory::noteRecovered(const QUuid& id) const
{
    const QString path = file("recovered-runs.txt");
    if (m_dataFolder.isEmpty() || id.isNull() || !writable(path))
        return;
    QFile list(path);
    if (list.open(QIODevice::WriteOnly | QIODevice::Append))
        list.write(id.toByteArray(QUuid::WithoutBraces) + '\n');
}

QStringList RecoveryMemory::resultsFolders() const
{
    return linesOf(file("results-folders.txt"));
}

void RecoveryMemory::noteResultsFolder(const QString& folder) const
{
    const QString path = file("results-folders.txt");
    const QString absolute = QDir(folder).absolutePath();
    QStringList folders = resultsFolders();
    if (m_dataFolder.isEmpty() || folder.isEmpty() || folders.value(0) == absolute ||
        !writable(path))
        return;
    folders.removeAll(absolute);
    folders.prepend(absolute);
    QSaveFile list(path);
    if (list.open(QIODevice::WriteOnly)) {
        list.write(folders.mid(0, MaxFolders).join(QLatin1Char('\n')).toUtf8() + '\n');
        list.commit();
    }
}
