#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// One installation of the station for one test: a copy of the executable in a fresh folder, so
// that its Results folder and ORINMotiv.ini are the test's own, and the running station.
class StationInstall final
{
public:
    StationInstall();
    // The executable where it was installed; the fresh folder then holds only the user's home.
    explicit StationInstall(const QString& installedExecutable);
    // A copy of another build of the station (one with a fault) in the fresh folder.
    struct CopyOf
    {
        QString executable;
    };
    explicit StationInstall(const CopyOf& copy);
    ~StationInstall();

    StationInstall(const StationInstall&) = delete;
    StationInstall& operator=(const StationInstall&) = delete;

    // Empty when the installation is ready.
    QString error() const { return m_error; }

    // Configures the operator's sign-in through the operator tool, the password from stdin.
    bool setOperator(const QString& name, const QString& password);

    // `environment`: variables added to the station's (DISPLAY too), `arguments` its command
    // line.
    bool start(const QByteArray& displayName, const QStringList& environment = {},
               const QStringList& arguments = {});
    // Another station of this installation beside the first, whose end is the caller's to see.
    std::unique_ptr<QProcess> startAnother(const QByteArray& displayName);
    bool isRunning() const;
    // Sends the running station a signal (SIGKILL, SIGSEGV...), as something outside it would.
    void sendSignal(int signal);
    // The processes the station started and that still run (its guardian).
    QList<qint64> children() const;
    // Waits for the station to end, however; false if it is still running.
    bool waitForEnd(int timeoutMs);
    // Waits for the station to end by itself; true if it ended normally with exit code 0.
    bool waitForNormalExit(int timeoutMs);

    QString resultsFolder() const;
    QString reportPath(const QString& code) const;
    // Every report file anywhere in the installation folder.
    QStringList reportFiles() const;
    // What the station printed, for failure messages.
    QString output();

private:
    QProcessEnvironment environment(const QByteArray& displayName, const QStringList& added);

    QTemporaryDir m_folder;
    QString m_executable;
    QProcess m_station;
    QByteArray m_output;
    QString m_error;
};
