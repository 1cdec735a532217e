#pragma once

#include "OperatorCredentials.h"

#include <QString>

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

    OperatorCredentials credentials() const;
    AboutTexts aboutTexts() const;

    // Stores a fresh hash of the password; false when the hash or the file could not be written.
    bool setCredentials(const QString& name, const QString& password);
    bool clearCredentials();

private:
    QString m_path;
};
