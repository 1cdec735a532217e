#pragma once

#include <QString>
#include <optional>

// Where one installation keeps its setting file and, unless the setting names a folder, its
// reports.
//
// A portable folder (the build's bin/, a copied folder, a stick, the Windows zip) keeps both
// beside the executable, as it always has. An installed station uses the setting file beside
// the executable if there is one, else the system-wide one:
//   - on Linux (the executable in <root><bindir>, <root> empty or a DESTDIR) that is
//     <root><settingsDir>/ORINMotiv.ini, and it writes reports into the user's data folder, for
//     it cannot write beside a system folder;
//   - on Windows (the installer's uninstaller beside the executable, wherever the installer put
//     it) that is <sharedFolder>/ORINMotiv.ini, %ProgramData%\ORIN-ZK, and the reports go to
//     <sharedFolder>/Results, which every user of the PC writes.
class InstallationLayout
{
public:
    // The folders as the build was configured. Linux: bindir "/usr/bin" and settingsDir
    // "/etc/orin-zk". Windows: installedMark "uninstall.exe" and sharedFolder
    // "C:/ProgramData/ORIN-ZK". Empty: every station is portable.
    struct Configured
    {
        QString bindir;
        QString settingsDir;
        QString installedMark;
        QString sharedFolder;
    };
    static Configured configured();

    // `userDataFolder` is the user's own data folder of the station ("~/.local/share/orin-zk").
    InstallationLayout(const QString& executableFolder, const Configured& configured,
                       const QString& userDataFolder);
    // This program's.
    static InstallationLayout current();

    bool isInstalled() const { return m_installed; }
    const QString& settingsPath() const { return m_settingsPath; }
    // The default results folder is one for every user of the PC (an installation on Windows),
    // not each user's own.
    bool sharesResults() const { return m_sharedResults; }
    // Whether `path` is the system-wide setting file, which every user's station reads.
    bool isSystemWide(const QString& path) const;
    const QString& defaultResultsFolder() const { return m_defaultResults; }

    // Why a results folder given as a setting cannot be used: it must be an absolute path
    // (a local folder or a mounted share) without control characters, and not the root of the
    // file system or the system's own folders of devices and processes (/dev, /proc, /sys).
    enum class FolderProblem
    {
        None,
        NotAbsolute,
        ControlCharacter,
        SystemFolder
    };
    static FolderProblem folderProblem(const QString& folder);
    // The same in words, for the operator.
    static QString problemText(FolderProblem problem);
    static std::optional<QString> folderProblemText(const QString& folder);

    struct Results
    {
        QString folder;
        bool fromSetting = false;
        // Why the setting was not used; None when it was, or when there is none.
        FolderProblem problem = FolderProblem::None;
    };
    // The folder reports go to for the setting `[station] results` (empty: not set).
    Results resultsFolder(const QString& setting) const;

private:
    bool m_installed = false;
    bool m_sharedResults = false;
    QString m_settingsPath;
    QString m_systemSettingsPath;
    QString m_defaultResults;
};
