#pragma once

#include "OperatorCredentials.h"

#include <QString>
#include <optional>

// The settings of one installation, kept in ORINMotiv.ini (beside the executable or system-wide,
// see InstallationLayout): the operator's credentials (name and password hash, never the
// password), the folder for the reports and the lines of the About box.
struct AboutTexts
{
    QString author;
    QString web;
    QString email;
    QString researcher;
};

class InstallationSettings
{
public:
    explicit InstallationSettings(QString path);

    // This installation's setting file (InstallationLayout).
    static QString defaultPath();

    const QString& path() const { return m_path; }

    // Damaged when the file is there but cannot be read as settings (fileProblem, a syntax
    // error) or its operator section is not whole and sound.
    OperatorCredentials credentials() const;
    // The defaults where the file cannot be read.
    AboutTexts aboutTexts() const;

    // Stores the name with a fresh hash of the password. Why not, when the name or the password
    // would not do (OperatorCredentials) or the file could not be written.
    std::optional<QString> setCredentials(const QString& name, const QString& password);
    std::optional<QString> clearCredentials();

    // Why the file is not read at all: it is not a regular file (opening a pipe would wait for a
    // writer for ever), a link to nothing, or unreadable. Nothing when it is not there.
    std::optional<QString> fileProblem() const;

    // [station] results: the folder the reports go to, as written; empty when not set or when
    // the file cannot be read.
    QString resultsFolder() const;
    // Why not, when the folder would not do (InstallationLayout::folderProblem) or the file
    // could not be written. The folder is stored cleaned ("/mnt//a/" as "/mnt/a").
    std::optional<QString> setResultsFolder(const QString& folder);
    std::optional<QString> clearResultsFolder();

private:
    // A key or a whole group ("operator").
    std::optional<QString> removeKey(const QString& key);

    QString m_path;
};
