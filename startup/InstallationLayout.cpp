#include "InstallationLayout.h"

#include "ProjectVersion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString SettingsFileName = QStringLiteral(ORIN_SETTINGS_FILE);
const QString ResultsFolderName = QStringLiteral("Results");

} // namespace

InstallationLayout::Configured InstallationLayout::configured()
{
#ifdef Q_OS_WIN
    // The folder every user of the PC shares: Qt lists it after the user's own.
    const QStringList shared =
        QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    Configured windows;
    windows.installedMark = QStringLiteral("uninstall.exe");
    if (shared.size() > 1)
        windows.sharedFolder = shared.at(1) + QLatin1Char('/') + QLatin1String(InstallationName);
    return windows;
#else
    return {QStringLiteral(ORIN_INSTALL_BINDIR), QStringLiteral(ORIN_INSTALL_SETTINGS_DIR), {}, {}};
#endif
}

InstallationLayout::InstallationLayout(const QString& executableFolder,
                                       const Configured& configured, const QString& userDataFolder)
{
    const QString folder = QDir::cleanPath(executableFolder);
    const QString bindir = QDir::cleanPath(configured.bindir);
    const QString beside = folder + QLatin1Char('/') + SettingsFileName;
    if (!configured.installedMark.isEmpty() && !configured.sharedFolder.isEmpty() &&
        QFileInfo::exists(folder + QLatin1Char('/') + configured.installedMark)) {
        const QString shared = QDir::cleanPath(configured.sharedFolder);
        m_installed = true;
        m_systemSettingsPath = shared + QLatin1Char('/') + SettingsFileName;
        m_settingsPath = QFileInfo::exists(beside) ? beside : m_systemSettingsPath;
        m_defaultResults = shared + QLatin1Char('/') + ResultsFolderName;
        m_sharedResults = true;
        return;
    }
    // "/x/usr/bin" is "/usr/bin" under the root "/x"; "/x/myusr/bin" is not.
    m_installed = !configured.bindir.isEmpty() && !configured.settingsDir.isEmpty() &&
                  folder.endsWith(bindir);
    if (!m_installed) {
        m_settingsPath = beside;
        m_defaultResults = folder + QLatin1Char('/') + ResultsFolderName;
        return;
    }
    const QString root = folder.chopped(bindir.size());
    m_systemSettingsPath =
        root + QDir::cleanPath(configured.settingsDir) + QLatin1Char('/') + SettingsFileName;
    m_settingsPath = QFileInfo::exists(beside) ? beside : m_systemSettingsPath;
    m_defaultResults = QDir::cleanPath(userDataFolder) + QLatin1Char('/') + ResultsFolderName;
}

bool InstallationLayout::isSystemWide(const QString& path) const
{
    return !m_systemSettingsPath.isEmpty() &&
           QFileInfo(path).absoluteFilePath() == QFileInfo(m_systemSettingsPath).absoluteFilePath();
}

InstallationLayout InstallationLayout::current()
{
    return InstallationLayout(
        QCoreApplication::applicationDirPath(), configured(),
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
            QStringLiteral("/" ORIN_PACKAGE_NAME));
}

InstallationLayout::FolderProblem InstallationLayout::folderProblem(const QString& folder)
{
    for (const QChar c : folder) {
        switch (c.category()) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return FolderProblem::ControlCharacter;
        default:
            break;
        }
    }
    if (!QDir::isAbsolutePath(folder))
        return FolderProblem::NotAbsolute;
    const QString cleaned = QDir::cleanPath(folder);
    if (cleaned == QLatin1String("/"))
        return FolderProblem::SystemFolder;
    for (const QLatin1String system :
         {QLatin1String("/dev"), QLatin1String("/proc"), QLatin1String("/sys")}) {
        if (cleaned == system || cleaned.startsWith(system + QLatin1Char('/')))
            return FolderProblem::SystemFolder;
    }
    return FolderProblem::None;
}

QString InstallationLayout::problemText(FolderProblem problem)
{
    switch (problem) {
    case FolderProblem::None:
        break;
    case FolderProblem::NotAbsolute:
        return QStringLiteral("папка для отчётов задаётся полным путём");
    case FolderProblem::ControlCharacter:
        return QStringLiteral("в пути к папке для отчётов есть управляющие знаки");
    case FolderProblem::SystemFolder:
        return QStringLiteral("папка для отчётов не может быть корнем файловой системы или "
                              "системной папкой (/dev, /proc, /sys)");
    }
    return {};
}

std::optional<QString> InstallationLayout::folderProblemText(const QString& folder)
{
    const FolderProblem problem = folderProblem(folder);
    if (problem == FolderProblem::None)
        return std::nullopt;
    return problemText(problem);
}

InstallationLayout::Results InstallationLayout::resultsFolder(const QString& setting) const
{
    Results results;
    results.folder = m_defaultResults;
    if (setting.isEmpty())
        return results;
    results.problem = folderProblem(setting);
    if (results.problem == FolderProblem::None) {
        results.folder = QDir::cleanPath(setting);
        results.fromSetting = true;
    }
    return results;
}
