/*
 * Runs outside programs and reads file modes for the install tests, as plain values that a test
 * can compare.
 */
#include "InstallTools.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <sys/stat.h>

ToolRun runTool(const QString& program, const QStringList& arguments, int timeoutMs)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(timeoutMs))
        p.kill();
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

bool isInstalled(const char* tool)
{
    return !QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty();
}

QString modeOf(const QString& path)
{
    struct stat st = {};
    if (lstat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("missing");
    // The mask drops the file type bits: a regular file's 0100644 becomes "644" and is padded to
    // "0644". A symbolic link gives its own mode.
    return QString::number(st.st_mode & 07777, 8).rightJustified(4, QLatin1Char('0'));
}
