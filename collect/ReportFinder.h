#pragma once

#include <QString>
#include <QStringList>

// The report files under a set of folders: "<code>.ZK.txt", the "unsaved-<stamp>.ZK.txt"
// fallbacks, and on request the "<name>.ZK.txt.<N>.bak" backups of earlier reports.
struct FoundReports
{
    QStringList files;    // each folder's files in path order, folders in the order given
    QStringList problems; // folders that could not be searched, one message each
};

bool isReportFileName(QStringView name, bool includeBackups);

// A folder given twice, or inside another folder given, is searched once.
FoundReports findReports(const QStringList& folders, bool includeBackups);
