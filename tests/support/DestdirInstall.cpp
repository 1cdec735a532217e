/*
 * Runs the build's install step once, in the constructor, and keeps its outcome as an error text;
 * the temporary folder lives as long as the object. Listing the tree walks that folder afresh at
 * each call. The install folders and the settings path are compile-time strings, so they need no
 * object.
 */
#include "DestdirInstall.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QProcessEnvironment>

DestdirInstall::DestdirInstall()
{
    if (!m_root.isValid()) {
        m_error = QStringLiteral("no temporary folder: %1").arg(m_root.errorString());
        return;
    }
    QProcess install;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // DESTDIR goes in front of the absolute install paths: /usr/bin/x lands in <root>/usr/bin/x.
    environment.insert(QStringLiteral("DESTDIR"), m_root.path());
    install.setProcessEnvironment(environment);
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(QStringLiteral(ORIN_CMAKE),
                  {QStringLiteral("--install"), QStringLiteral(ORIN_BUILD_DIR)});
    // A cmake that cannot start fails here too, as waitForFinished then returns false.
    if (!install.waitForFinished(120000) || install.exitStatus() != QProcess::NormalExit ||
        install.exitCode() != 0)
        m_error = QStringLiteral("cmake --install failed: %1")
                      .arg(QString::fromLocal8Bit(install.readAll()));
}

QStringList DestdirInstall::files() const
{
    QStringList found;
    // System keeps links whose target is missing, and Hidden keeps dot files; without them both
    // would drop out of the list.
    QDirIterator it(m_root.path(), QDir::Files | QDir::System | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QLatin1Char('/') + QDir(m_root.path()).relativeFilePath(it.next());
    found.sort();
    return found;
}

QString DestdirInstall::bindir()
{
    return QStringLiteral(ORIN_INSTALL_BINDIR);
}

QString DestdirInstall::datadir()
{
    return QStringLiteral(ORIN_INSTALL_DATADIR);
}

QString DestdirInstall::mandir()
{
    return QStringLiteral(ORIN_INSTALL_MANDIR);
}

QString DestdirInstall::docdir()
{
    return QStringLiteral(ORIN_INSTALL_DOCDIR);
}

QString DestdirInstall::settingsFile()
{
    return QStringLiteral(ORIN_SETTINGS_PATH);
}
