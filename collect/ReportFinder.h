#pragma once

#include "CollectedReport.h"

#include <QString>
#include <QStringList>
#include <vector>

// The report files among the files and folders given: "<code>.ZK.txt" (dot-files too), the
// "unsaved-<stamp>.ZK.txt" fallbacks, the reports of interrupted runs "<code>.ZK.interrupted.txt"
// unless left out, and on request the "<name>.<N>.bak" backups of earlier reports. The response
// times and the journals beside the reports are the station's own files, not reports: they are
// passed over without a word (the times are read with their report). Folders are searched with
// their subfolders; links to folders are not followed.
struct FoundReports
{
    // Files to read: each folder's files in path order, the arguments in the order given.
    QStringList files;
    // Beside each file: the folder given that it was found under, as given; empty for a file given
    // itself.
    QStringList folders;
    // Report files that cannot be read at all: not a regular file (a pipe, a device), a link to
    // nothing, a folder that could not be searched.
    std::vector<ReportError> refused;
    // What is left out, and why: other files, backups without the option, links to folders, a
    // file reached a second time.
    std::vector<ReportError> skipped;
    // Arguments that do not exist: nothing is read then.
    QStringList problems;
};

struct FinderOptions
{
    bool includeBackups = false;
    bool interrupted = true; // the reports of interrupted runs
};

// A name the station gives one of its files (a report, a backup, response times, a journal).
bool isStationFileName(QStringView name);

// A file or folder given twice, or inside another folder given, is read once.
FoundReports findReports(const QStringList& paths, const FinderOptions& options);
