#pragma once

#include "OperatorCredentials.h"

#include <QString>
#include <functional>
#include <optional>

class FileSystem;
class QSettings;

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

// How the setting file is written: through these file operations, and a file that is not there
// yet made readable by its owner alone, or by all (the system-wide file, which the station reads
// as whoever uses the desktop; it holds a salted hash, never a password).
struct SettingsWriting
{
    FileSystem* files = nullptr;
    bool freshReadableByAll = false;
};

// Why a setting was not written; `refused` when the file or the value would not do (nothing to
// retry), not when the writing failed.
struct SettingsProblem
{
    QString text;
    bool refused = false;
};

class InstallationSettings
{
public:
    // For reading; without `writing`, nothing is written.
    explicit InstallationSettings(QString path, SettingsWriting writing = {});

    // This installation's setting file (InstallationLayout).
    static QString defaultPath();

    const QString& path() const { return m_path; }

    // Damaged when the file is there but cannot be read as settings (fileProblem, a syntax
    // error) or its operator section is not whole and sound.
    OperatorCredentials credentials() const;
    // The defaults where the file cannot be read.
    AboutTexts aboutTexts() const;

    // Each change writes the whole file anew and puts it in the old one's place in one step,
    // with the old file's mode and owner (a fresh one as SettingsWriting says), the rest of the
    // file as it was. A file with a line that is no setting (IniLines::fault), a link to anything
    // but such a file, or what is not a regular file is refused and left as it is.

    // Stores the name with a fresh hash of the password. Why not, when the name or the password
    // would not do (OperatorCredentials) or the file could not be written.
    std::optional<SettingsProblem> setCredentials(const QString& name, const QString& password);
    std::optional<SettingsProblem> clearCredentials();

    // Why the file is not read at all: it is not a regular file (opening a pipe would wait for a
    // writer for ever), a link to nothing, or unreadable. Nothing when it is not there.
    std::optional<QString> fileProblem() const;

    // [station] results: the folder the reports go to; empty when not set or when the file
    // cannot be read. A hand-written value with a comma or a semicolon, which QSettings would
    // take for a list, is read as written.
    QString resultsFolder() const;
    // Why not, when the folder would not do (InstallationLayout::folderProblem), is a file, or
    // the file could not be written. The folder is stored cleaned ("/mnt//a/" as "/mnt/a").
    std::optional<SettingsProblem> setResultsFolder(const QString& folder);
    std::optional<SettingsProblem> clearResultsFolder();

private:
    // A key or a whole group ("operator").
    std::optional<SettingsProblem> removeKey(const QString& key);
    std::optional<SettingsProblem> rewrite(const std::function<void(QSettings&)>& change);

    QString m_path;
    SettingsWriting m_writing;
};
