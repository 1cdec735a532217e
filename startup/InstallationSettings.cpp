#include "InstallationSettings.h"

#include "FileSystem.h"
#include "IniLines.h"
#include "InstallationLayout.h"
#include "ProjectVersion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <variant>

namespace {

const QString OperatorName = QStringLiteral("operator/name");
const QString OperatorHash = QStringLiteral("operator/passwordHash");
const QString ResultsFolder = QStringLiteral("station/results");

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

SettingsProblem refused(const QString& text)
{
    return {text, true};
}

SettingsProblem failed(const QString& text)
{
    return {text, false};
}

QString quoted(const QString& path)
{
    return QStringLiteral("«%1»").arg(QDir::toNativeSeparators(path));
}

// The mode of the file that replaces `old`: its own read and write bits, never more; a fresh
// file's as the writing says.
QFileDevice::Permissions keptPermissions(const QFileInfo& old, bool freshReadableByAll)
{
    using P = QFileDevice::Permission;
    const QFileDevice::Permissions readWrite{P::ReadOwner,  P::WriteOwner, P::ReadGroup,
                                             P::WriteGroup, P::ReadOther,  P::WriteOther};
    if (old.exists())
        return old.permissions() & readWrite;
    QFileDevice::Permissions fresh{P::ReadOwner, P::WriteOwner};
    if (freshReadableByAll)
        fresh |= QFileDevice::Permissions{P::ReadGroup, P::ReadOther};
    return fresh;
}

// Windows keeps who may read a file in access lists, which a file made in the folder takes from
// it as the old one did; Qt would make one of the mode instead, the owner's alone.
bool openFresh(QFile& file, QFileDevice::Permissions mode)
{
#ifdef Q_OS_WIN
    Q_UNUSED(mode);
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
#else
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly, mode);
#endif
}

// The umask narrowed the mode a file was made with: it is the old file's again.
bool keepMode(QFile& file, QFileDevice::Permissions mode)
{
#ifdef Q_OS_WIN
    Q_UNUSED(file);
    Q_UNUSED(mode);
    return true;
#else
    return file.setPermissions(mode);
#endif
}

// The setting file's text with `change` made, through QSettings on a private copy, so that
// nothing is written where the settings are until the whole text is known.
std::variant<QByteArray, SettingsProblem> changedText(const QByteArray& old,
                                                      const std::function<void(QSettings&)>& change)
{
    const QTemporaryDir scratch;
    const QString copy = scratch.filePath(QStringLiteral("settings.ini"));
    QFile file(copy);
    if (!scratch.isValid() || !file.open(QIODevice::WriteOnly) || file.write(old) != old.size())
        return failed(QStringLiteral("не удалось сделать временную копию файла"));
    file.close();
    {
        QSettings settings(copy, QSettings::IniFormat);
        if (auto problem = statusProblem(settings))
            return refused(*problem);
        change(settings);
        settings.sync();
        if (auto problem = statusProblem(settings))
            return failed(*problem);
    }
    if (!file.open(QIODevice::ReadOnly))
        return failed(QStringLiteral("не удалось прочитать временную копию файла"));
    return file.readAll();
}

} // namespace

InstallationSettings::InstallationSettings(QString path, SettingsWriting writing)
    : m_path(std::move(path)), m_writing(writing)
{
}

QString InstallationSettings::defaultPath()
{
    return InstallationLayout::current().settingsPath();
}

std::optional<QString> InstallationSettings::fileProblem() const
{
    const QFileInfo info(m_path);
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
    t.author = s.value(QStringLiteral("about/author"), t.author).toString();
    t.web = s.value(QStringLiteral("about/web"), t.web).toString();
    t.email = s.value(QStringLiteral("about/email"), t.email).toString();
    t.researcher = s.value(QStringLiteral("about/researcher"), t.researcher).toString();
    return t;
}

std::optional<SettingsProblem> InstallationSettings::setCredentials(const QString& name,
                                                                    const QString& password)
{
    if (auto problem = OperatorCredentials::nameProblem(name))
        return refused(*problem);
    if (auto problem = OperatorCredentials::passwordProblem(password))
        return refused(*problem);
    const QByteArray hash = OperatorCredentials::hashPassword(password);
    if (hash.isEmpty())
        return failed(QStringLiteral("хеш пароля не удалось вычислить"));
    return rewrite([&](QSettings& s) {
        s.setValue(OperatorName, name);
        s.setValue(OperatorHash, QString::fromLatin1(hash));
    });
}

std::optional<SettingsProblem> InstallationSettings::clearCredentials()
{
    return removeKey(QStringLiteral("operator"));
}

QString InstallationSettings::resultsFolder() const
{
    if (fileProblem())
        return {};
    // QSettings splits a value at a comma and cuts it at a semicolon outside quotes, which the
    // tool never writes: such a value was written by hand, and is a path as written.
    QFile file(m_path);
    if (file.open(QIODevice::ReadOnly)) {
        const std::optional<QString> written =
            IniLines::value(file.readAll(), QStringLiteral("station"), QStringLiteral("results"));
        if (written && !written->startsWith(QLatin1Char('"')) &&
            (written->contains(QLatin1Char(',')) || written->contains(QLatin1Char(';'))))
            return *written;
    }
    return QSettings(m_path, QSettings::IniFormat).value(ResultsFolder).toString();
}

std::optional<SettingsProblem> InstallationSettings::setResultsFolder(const QString& folder)
{
    if (auto problem = InstallationLayout::folderProblemText(folder))
        return refused(*problem);
    const QFileInfo where(folder);
    if (where.exists() && !where.isDir())
        return refused(QStringLiteral("%1 - это файл, а не папка").arg(quoted(folder)));
    return rewrite([&](QSettings& s) { s.setValue(ResultsFolder, QDir::cleanPath(folder)); });
}

std::optional<SettingsProblem> InstallationSettings::clearResultsFolder()
{
    return removeKey(ResultsFolder);
}

std::optional<SettingsProblem> InstallationSettings::removeKey(const QString& key)
{
    return rewrite([&](QSettings& s) { s.remove(key); });
}

std::optional<SettingsProblem>
InstallationSettings::rewrite(const std::function<void(QSettings&)>& change)
{
    if (!m_writing.files)
        return failed(QStringLiteral("файл открыт только для чтения"));
    // Through a link only to a setting file: never over whatever else it leads to.
    const QFileInfo named(m_path);
    const bool link = named.isSymLink();
    const QString path = link ? named.canonicalFilePath() : m_path;
    if (path.isEmpty())
        return refused(QStringLiteral("это ссылка на файл, которого нет"));
    const QFileInfo target(path);
    const QString leadsTo =
        link ? QStringLiteral("это ссылка на %1: ").arg(quoted(path)) : QString();
    QByteArray old;
    if (target.exists()) {
        if (!target.isFile())
            return refused(leadsTo + QStringLiteral("это не обычный файл"));
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return failed(leadsTo + QStringLiteral("файл не читается"));
        old = file.readAll();
        if (auto fault = IniLines::fault(old))
            return refused(leadsTo + QStringLiteral("это не файл настроек (%1)").arg(*fault));
    }
    auto text = changedText(old, change);
    if (auto* problem = std::get_if<SettingsProblem>(&text))
        return *problem;

    // A new file beside the old one takes its name in one step: whenever the tool stops, the
    // setting file is the old one or the new one, whole.
    if (!QDir().mkpath(target.absolutePath()))
        return failed(QStringLiteral("файл не удалось записать: нет его папки"));
    const QFileDevice::Permissions mode = keptPermissions(target, m_writing.freshReadableByAll);
    QFile fresh;
    for (int attempt = 0; attempt < 16 && !fresh.isOpen(); ++attempt) {
        fresh.setFileName(
            QStringLiteral("%1.%2.new")
                .arg(path, QString::number(QRandomGenerator::global()->generate(), 16)));
        if (!openFresh(fresh, mode) && !fresh.exists())
            break; // not taken by chance: the folder does not take it
    }
    if (!fresh.isOpen())
        return failed(QStringLiteral("файл не удалось записать: в его папке нельзя создать файл"));
    const auto written = [&]() -> std::optional<SettingsProblem> {
        FileSystem& files = *m_writing.files;
        const QByteArray& bytes = std::get<QByteArray>(text);
        if (!keepMode(fresh, mode) || (target.exists() && !files.keepOwner(fresh, path)))
            return failed(QStringLiteral("новому файлу не удалось дать права и владельца "
                                         "прежнего"));
        if (fresh.write(bytes) != bytes.size() || !files.syncFile(fresh))
            return failed(QStringLiteral("файл не удалось записать"));
        fresh.close();
        if (!files.replace(fresh.fileName(), path))
            return failed(QStringLiteral("новый файл не удалось поставить на место прежнего"));
        files.syncFolder(target.absolutePath());
        return std::nullopt;
    }();
    if (written) {
        fresh.close();
        fresh.remove();
    }
    return written;
}
