#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>

// What the station keeps in its own data folder across starts for the recovery of interrupted
// runs: the ids of the runs it has recovered (a journal it could not rename afterwards, in a
// folder it may not write, is not recovered at every start again), and the results folders it
// has used (a journal left open in one that the setting no longer names is still found).
class RecoveryMemory
{
public:
    explicit RecoveryMemory(QString dataFolder);

    QSet<QUuid> recoveredRuns() const;
    // Appends the id: the list only grows, by a line per run.
    void noteRecovered(const QUuid& id) const;

    // The results folders used before, the latest first.
    QStringList resultsFolders() const;
    // Puts the folder first in the list, which keeps the last MaxFolders.
    void noteResultsFolder(const QString& folder) const;

    static constexpr int MaxFolders = 16;

    const QString& folder() const { return m_dataFolder; }

private:
    QString file(const char* name) const;

    QString m_dataFolder;
};
