#pragma once

#include "OperatorCredentials.h"

#include <QString>
#include <optional>

// The settings of one installation, kept in ORINMotiv.ini beside the executable: the operator's
// credentials (name and password hash, never the password) and the lines of the About box.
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

    // ORINMotiv.ini in the executable's folder.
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

private:
    QString m_path;
};
