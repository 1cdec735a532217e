#include "StationInstall.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcessEnvironment>
#include <csignal>

StationInstall::StationInstall() : StationInstall(CopyOf{QStringLiteral(ORIN_STATION)}) {}

StationInstall::StationInstall(const CopyOf& copy)
{
    if (!m_folder.isValid()) {
        m_error = QStringLiteral("no temporary folder: %1").arg(m_folder.errorString());
        return;
    }
    // A copy, not a link: the station finds its folder through the real path of its executable.
    m_executable = m_folder.filePath(QStringLiteral("ORINMotiv"));
    // QFile::copy carries the permissions over, so the copy can be executed.
    if (!QFile::copy(copy.executable, m_executable))
        m_error = QStringLiteral("cannot copy %1").arg(copy.executable);
}

StationInstall::StationInstall(const QString& installedExecutable)
    : m_executable(installedExecutable)
{
    if (!m_folder.isValid())
        m_error = QStringLiteral("no temporary folder: %1").arg(m_folder.errorString());
}

StationInstall::~StationInstall()
{
    // This body runs before m_folder is destroyed, so the station is stopped before its files are
    // removed.
    if (isRunning()) {
        m_station.kill();
        m_station.waitForFinished(5000);
    }
}

bool StationInstall::setOperator(const QString& name, const QString& password)
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(QStringLiteral(ORIN_OPERATOR_TOOL),
               {QStringLiteral("--settings"), m_folder.filePath(QStringLiteral("ORINMotiv.ini")),
                QStringLiteral("set"), name});
    tool.write(password.toUtf8() + '\n');
    // End of input after the one password line: the tool cannot sit waiting for more.
    tool.closeWriteChannel();
    if (!tool.waitForFinished(30000) || tool.exitStatus() != QProcess::NormalExit ||
        tool.exitCode() != 0) {
        m_error =
            QStringLiteral("orin-operator failed: %1").arg(QString::fromLocal8Bit(tool.readAll()));
        return false;
    }
    return true;
}

QProcessEnvironment StationInstall::environment(const QByteArray& displayName,
                                                const QStringList& added)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The test program itself runs offscreen; the station goes to the test's X server.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(displayName));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    for (const QString& variable : added)
        environment.insert(variable.section(QLatin1Char('='), 0, 0),
                           variable.section(QLatin1Char('='), 1));
    // Whatever the station keeps outside its folder (a report it could not save there, say)
    // stays inside the installation too, where the test looks for it.
    for (const char* variable : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        environment.insert(QString::fromLatin1(variable),
                           m_folder.filePath(QStringLiteral("home")));
    // The user's runtime folder, private as a session's is: the taskbar's record goes there.
    const QString runtime = m_folder.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    return environment;
}

bool StationInstall::start(const QByteArray& displayName, const QStringList& added,
                           const QStringList& arguments)
{
    m_station.setProcessEnvironment(environment(displayName, added));
    m_station.setProcessChannelMode(QProcess::MergedChannels);
    m_station.setWorkingDirectory(m_folder.path());
    m_station.start(m_executable, arguments);
    if (!m_station.waitForStarted(10000)) {
        m_error = QStringLiteral("the station did not start: %1").arg(m_station.errorString());
        return false;
    }
    return true;
}

std::unique_ptr<QProcess> StationInstall::startAnother(const QByteArray& displayName)
{
    auto station = std::make_unique<QProcess>();
    station->setProcessEnvironment(environment(displayName, {}));
    station->setProcessChannelMode(QProcess::MergedChannels);
    station->setWorkingDirectory(m_folder.path());
    station->start(m_executable, QStringList{});
    if (!station->waitForStarted(10000))
        m_error = QStringLiteral("the station did not start: %1").arg(station->errorString());
    return station;
}

bool StationInstall::isRunning() const
{
    return m_station.state() != QProcess::NotRunning;
}

void StationInstall::sendSignal(int signal)
{
    // Once the station has ended processId() is 0, and kill(0, ...) would signal the test's own
    // process group.
    if (isRunning())
        ::kill(static_cast<pid_t>(m_station.processId()), signal);
}

QList<qint64> StationInstall::children() const
{
    QList<qint64> found;
    const QString pid = QString::number(m_station.processId());
    // The task with the process's own id is its main thread; children started by other threads are
    // not listed here.
    QFile list(QStringLiteral("/proc/%1/task/%1/children").arg(pid));
    if (!isRunning() || !list.open(QIODevice::ReadOnly))
        return found;
    // "813 820 " splits into two ids and an empty piece, which would otherwise be read as 0.
    for (const QByteArray& child : list.readAll().split(' ')) {
        if (!child.trimmed().isEmpty())
            found << child.trimmed().toLongLong();
    }
    return found;
}

bool StationInstall::waitForEnd(int timeoutMs)
{
    // waitForFinished returns false for a process that has already ended, so that case is settled
    // first.
    return !isRunning() || m_station.waitForFinished(timeoutMs);
}

bool StationInstall::waitForNormalExit(int timeoutMs)
{
    if (isRunning() && !m_station.waitForFinished(timeoutMs))
        return false;
    return m_station.exitStatus() == QProcess::NormalExit && m_station.exitCode() == 0;
}

QString StationInstall::resultsFolder() const
{
    return m_folder.filePath(QStringLiteral("Results"));
}

QString StationInstall::reportPath(const QString& code) const
{
    return resultsFolder() + QLatin1Char('/') + code + QStringLiteral(".ZK.txt");
}

QStringList StationInstall::reportFiles() const
{
    QStringList found;
    // The trailing * also finds unfinished or renamed reports, such as "E2E-1.ZK.txt.part".
    QDirIterator it(m_folder.path(), {QStringLiteral("*.ZK.txt*")}, QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(m_folder.path()).relativeFilePath(it.next());
    return found;
}

QString StationInstall::output()
{
    // readAll empties the process's buffer, so the bytes are gathered across calls and decoded
    // whole; a character split between two reads survives.
    m_output += m_station.readAll();
    return QString::fromLocal8Bit(m_output);
}
