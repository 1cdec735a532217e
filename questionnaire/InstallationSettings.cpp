#include "InstallationSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

const QString OperatorName = QStringLiteral("operator/name");
const QString OperatorHash = QStringLiteral("operator/passwordHash");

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
    return statusProblem(settings);
}

} // namespace

InstallationSettings::InstallationSettings(QString path) : m_path(std::move(path)) {}

QString InstallationSettings::defaultPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("ORINMotiv.ini"));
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
    AboutTexts t{QStringLiteral("Версия 1.0"), QStringLiteral("не указан"),
                 QStringLiteral("не указан"), QStringLiteral("Исследовательская группа")};
    if (fileProblem())
        return t;
    const QSettings s(m_path, QSettings::IniFormat);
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
    if (hash.isEmpty())
        return QStringLiteral("хеш пароля не удалось вычислить");
    QSettings s(m_path, QSettings::IniFormat);
    s.setValue(OperatorName, name);
    s.setValue(OperatorHash, QString::fromLatin1(hash));
    return synced(s);
}

std::optional<QString> InstallationSettings::clearCredentials()
{
    if (auto problem = fileProblem())
        return problem;
    QSettings s(m_path, QSettings::IniFormat);
    s.remove(QStringLiteral("operator"));
    return synced(s);
}
