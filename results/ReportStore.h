#pragma once

#include "ResultFiles.h"
#include "ResultsFolder.h"

#include <QByteArray>
#include <QString>

class ErrorBox;
class FileSystem;

// Where finished reports go: "<results folder>/<code>.ZK.txt". A report is written atomically;
// an earlier report of the same code keeps its name until the new one has taken it, and is kept
// as "<code>.ZK.txt.<N>.bak" too; a report whose file cannot be created is saved under an
// "unsaved-..." name in the results folder or the fallback folder instead, so no finished run is
// lost.
class ReportStore final : public ResultsFolder
{
public:
    ReportStore(QString resultsFolder, QString fallbackFolder, FileSystem& files);

    // The per-user data folder. (The results folder is the installation's: InstallationLayout.)
    static QString defaultFallbackFolder();

    QString reportPath(const QString& code) const;

    struct Outcome
    {
        bool savedUnderCode = false;
        QString savedPath;  // empty when nothing could be saved
        QString backupPath; // the earlier report's second name, if there was one
    };

    // Writes the bytes as the report of `code`, a finished one or an interrupted one: under its
    // code in the results folder, else under its code in the fallback folder, else (and for a
    // code that can name no file) as "unsaved-<stamp>.ZK.txt" (yyyyMMdd-HHmmss-zzz) in the one
    // or the other. A report saved elsewhere than under its code in the results folder is told
    // through the error box with where it went, in one message; one saved nowhere too.
    Outcome save(const QString& code, const QByteArray& bytes, const QString& stamp,
                 ErrorBox& errors, ResultFiles::Kind kind = ResultFiles::Kind::Report) const;

    // Writes a file that goes with a report (its response times) as safely as a report: whole or
    // not at all, an earlier file of that name kept as "<path>.<N>.bak".
    bool writeFile(const QString& path, const QByteArray& bytes) const;
    // Gives the file `from` the name `to` in one step; a file that had that name is kept as
    // "<to>.<N>.bak".
    bool moveKeepingEarlier(const QString& from, const QString& to) const;

    // Tries the results folder as a report and a journal are written; where it cannot take them,
    // the fallback folder is the results folder from now on.
    QString prepare() override;

    const QString& resultsFolder() const { return m_resultsFolder; }
    const QString& fallbackFolder() const { return m_fallbackFolder; }

private:
    bool writeKeepingEarlier(const QString& path, const QByteArray& bytes,
                             QString& backupPath) const;
    bool keepAs(const QString& path, const QString& backup) const;
    bool canWriteIn(const QString& folder) const;

    QString m_resultsFolder;
    QString m_fallbackFolder;
    FileSystem& m_files;
};
