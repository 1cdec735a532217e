/*
 * Reads and writes the station's setting file, opening a new QSettings for each operation so that
 * no parsed state is held between calls. fileProblem() comes before each opening: readers then
 * fall back to damaged credentials, default texts or an empty folder, while writers return the
 * reason. Writers check their input first, change the keys and finish in synced(), which reports
 * whether the change reached the file. Writers return an empty optional on success and a text for
 * the operator on failure.
 */
#include "InstallationSettings.h"

#include "InstallationLayout.h"
#include "ProjectVersion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {

const QString OperatorName = QStringLiteral("operator/name");
const QString OperatorHash = QStringLiteral("operator/passwordHash");
const QString ResultsFolder = QStringLiteral("station/results");

// The status covers the parsing done when the QSettings was opened as well as a later sync, so it
// serves both readers and writers.
std::optional<QString> statusProblem(const QSettings& settings)
{
    switch (settings.status()) {
    case QSettings::NoError:
        return std::nullopt;
    case QSettings::AccessError:
        return QStringLiteral("файл не удалось прочитать или записать");
    case QSettings::FormatError:
        break;
    }
    return QStringLiteral("в файле ошибка разметки");
}

std::optional<QString> synced(QSettings& settings)
{
    // QSettings writes the file through a temporary one and renames it into place.
    settings.sync();
    // The status has to be read after sync(), because setValue() and remove() change only memory
    // and a failed write shows up here.
    if (auto problem = statusProblem(settings))
        return problem;
    // The station runs as whichever user signs in to the desktop and must read the file
    // whatever the writer's umask; only the writer may change it.
    if (QFile::exists(settings.fileName()) &&
        !QFile::setPermissions(settings.fileName(),
                               QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                   QFileDevice::ReadGroup | QFileDevice::ReadOther))
        return QStringLiteral("файл записан, но открыть его для чтения всем не удалось");
    return std::nullopt;
}

} // namespace

InstallationSettings::InstallationSettings(QString path) : m_path(std::move(path)) {}

QString InstallationSettings::defaultPath()
{
    return InstallationLayout::current().settingsPath();
}

std::optional<QString> InstallationSettings::fileProblem() const
{
    const QFileInfo info(m_path);
    // exists() follows the link, so a dangling one looks like a missing file. It must be caught
    // before the next test, which would pass it as no problem and make credentials() report an
    // operator not configured instead of a damaged setting.
    if (info.isSymLink() && !info.exists())
        return QStringLiteral("ссылка на файл, которого нет");
    if (!info.exists())
        return std::nullopt;
    if (!info.isFile())
        return QStringLiteral("это не обычный файл");
    if (!info.isReadable())
        return QStringLiteral("файл не читается");
    return std::nullopt;
}

OperatorCredentials InstallationSettings::credentials() const
{
    // Damaged credentials match no sign-in. A file that is simply absent passes this check and
    // gives an empty name and hash, which count as nothing configured.
    if (const auto problem = fileProblem())
        return OperatorCredentials::damaged(*problem);
    const QSettings s(m_path, QSettings::IniFormat);
    if (const auto problem = statusProblem(s))
        return OperatorCredentials::damaged(*problem);
    return OperatorCredentials(s.value(OperatorName).toString(),
                               s.value(OperatorHash).toString().toLatin1());
}

AboutTexts InstallationSettings::aboutTexts() const
{
    AboutTexts t{QStringLiteral("Версия ") + QString::fromLatin1(ProjectVersion),
                 QStringLiteral("не указан"), QStringLiteral("не указан"),
                 QStringLiteral("Исследовательская группа")};
    if (fileProblem())
        return t;
    const QSettings s(m_path, QSettings::IniFormat);
    // Each default doubles as the fallback for its key; a key that is present but empty still
    // replaces it with an empty line.
    t.author = s.value(QStringLiteral("about/author"), t.author).toString();
    t.web = s.value(QStringLiteral("about/web"), t.web).toString();
    t.email = s.value(QStringLiteral("about/email"), t.email).toString();
    t.researcher = s.value(QStringLiteral("about/researcher"), t.researcher).toString();
    return t;
}

std::optional<QString> InstallationSettings::setCredentials(const QString& name,
                                                            const QString& password)
{
    if (auto problem = OperatorCredentials::nameProblem(name))
        return problem;
    if (auto problem = OperatorCredentials::passwordProblem(password))
        return problem;
    if (auto problem = fileProblem())
        return problem;
    const QByteArray hash = OperatorCredentials::hashPassword(password);
    // Stops before anything is written: a name stored with an empty hash would read back as
    // damaged and shut the operator out.
    if (hash.isEmpty())
        return QStringLiteral("хеш пароля не удалось вычислить");
    QSettings s(m_path, QSettings::IniFormat);
    s.setValue(OperatorName, name);
    s.setValue(OperatorHash, QString::fromLatin1(hash));
    return synced(s);
}

std::optional<QString> InstallationSettings::clearCredentials()
{
    // Removes the whole group, so name and hash go together; one left without the other would
    // count as damage.
    return removeKey(QStringLiteral("operator"));
}

QString InstallationSettings::resultsFolder() const
{
    if (fileProblem())
        return {};
    return QSettings(m_path, QSettings::IniFormat).value(ResultsFolder).toString();
}

std::optional<QString> InstallationSettings::setResultsFolder(const QString& folder)
{
    // An empty folder is refused here as not absolute; clearResultsFolder() is the way to unset
    // it.
    if (auto problem = InstallationLayout::folderProblemText(folder))
        return problem;
    if (auto problem = fileProblem())
        return problem;
    QSettings s(m_path, QSettings::IniFormat);
    s.setValue(ResultsFolder, QDir::cleanPath(folder));
    return synced(s);
}

std::optional<QString> InstallationSettings::clearResultsFolder()
{
    return removeKey(ResultsFolder);
}

std::optional<QString> InstallationSettings::removeKey(const QString& key)
{
    // Needed before opening, as in the setters, so that a pipe or a dangling link is never handed
    // to QSettings.
    if (auto problem = fileProblem())
        return problem;
    QSettings s(m_path, QSettings::IniFormat);
    s.remove(key);
    return synced(s);
}
