#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The project's install tree as `cmake --install` makes it from the build folder, under a fresh
// temporary DESTDIR. Paths are given as installed ("/usr/bin/ORINMotiv") and found under it.
class DestdirInstall final
{
public:
    DestdirInstall();

    // Empty when the tree is in place.
    QString error() const { return m_error; }

    QString root() const { return m_root.path(); }
    QString path(const QString& installed) const { return m_root.path() + installed; }

    // Every file and link of the tree, as installed paths, sorted.
    QStringList files() const;

    // The configured install folders, absolute ("/usr/bin", "/etc").
    static QString bindir();
    static QString datadir();
    static QString mandir();
    static QString docdir();
    // The system-wide setting file ("/etc/orin-zk/ORINMotiv.ini").
    static QString settingsFile();

private:
    QTemporaryDir m_root;
    QString m_error;
};
