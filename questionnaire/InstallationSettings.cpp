#include "InstallationSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

namespace {

const QString OperatorName = QStringLiteral("operator/name");
const QString OperatorHash = QStringLiteral("operator/passwordHash");

bool synced(QSettings& settings)
{
    // QSettings writes the file through a temporary one and renames it into place.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace

InstallationSettings::InstallationSettings(QString path) : m_path(std::move(path)) {}

QString InstallationSettings::defaultPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("ORINMotiv.ini"));
}

OperatorCredentials InstallationSettings::credentials() const
{
    const QSettings s(m_path, QSettings::IniFormat);
    if (s.status() != QSettings::NoError)
        return OperatorCredentials::locked();
    return OperatorCredentials(s.value(OperatorName).toString(),
                               s.value(OperatorHash).toString().toLatin1());
}

AboutTexts InstallationSettings::aboutTexts() const
{
    const QSettings s(m_path, QSettings::IniFormat);
    AboutTexts t;
    t.author = s.value(QStringLiteral("about/author"), QStringLiteral("Версия 1.0")).toString();
    t.web = s.value(QStringLiteral("about/web"), QStringLiteral("не указан")).toString();
    t.email = s.value(QStringLiteral("about/email"), QStringLiteral("не указан")).toString();
    t.researcher =
        s.value(QStringLiteral("about/researcher"), QStringLiteral("Исследовательская группа"))
            .toString();
    return t;
}

bool InstallationSettings::setCredentials(const QString& name, const QString& password)
{
    const QByteArray hash = OperatorCredentials::hashPassword(password);
    if (hash.isEmpty())
        return false;
    QSettings s(m_path, QSettings::IniFormat);
    s.setValue(OperatorName, name);
    s.setValue(OperatorHash, QString::fromLatin1(hash));
    return synced(s);
}

bool InstallationSettings::clearCredentials()
{
    QSettings s(m_path, QSettings::IniFormat);
    s.remove(QStringLiteral("operator"));
    return synced(s);
}
