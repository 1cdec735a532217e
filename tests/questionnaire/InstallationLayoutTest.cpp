#include "InstallationLayout.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Where a station finds its setting file and sends its reports: beside itself when it is a
// portable folder; else, installed on Linux, the system-wide file under its root (a DESTDIR
// here) and the user's data folder, installed on Windows, the shared folder (ProgramData) for
// both; and which results folders a setting may name.
class InstallationLayoutTest : public QObject
{
    Q_OBJECT

    static const InstallationLayout::Configured& usual()
    {
        static const InstallationLayout::Configured dirs{
            QStringLiteral("/usr/bin"), QStringLiteral("/etc/orin-zk"), {}, {}};
        return dirs;
    }

    // As on Windows, with the shared folder under the scratch root.
    static InstallationLayout::Configured windows(const QString& root)
    {
        return {
            {}, {}, QStringLiteral("uninstall.exe"), root + QStringLiteral("/ProgramData/ORIN-ZK")};
    }

    static void touch(const QString& path)
    {
        // The scratch root starts empty, so the parent folders have to be made first; opening for
        // writing then creates an empty file.
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        // On failure this leaves only touch: the calling test goes on but is already marked as
        // failed.
        QVERIFY(f.open(QIODevice::WriteOnly));
    }

private slots:
    void layout_data()
    {
        // Paths below are relative to a scratch root; "~" is the user's data folder.
        QTest::addColumn<QString>("executableFolder");
        QTest::addColumn<bool>("windowsBuild");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("results");

        const QStringList systemFile{QStringLiteral("etc/orin-zk/ORINMotiv.ini")};
        QTest::newRow("the build's bin, a system file too")
            << "build/bin" << false << systemFile << false << "build/bin/ORINMotiv.ini"
            << "build/bin/Results";
        QTest::newRow("a look-alike folder is portable")
            << "opt/myusr/bin" << false << systemFile << false << "opt/myusr/bin/ORINMotiv.ini"
            << "opt/myusr/bin/Results";
        QTest::newRow("installed, nothing beside")
            << "usr/bin" << false << QStringList() << true << "etc/orin-zk/ORINMotiv.ini"
            << "~/Results";
        QTest::newRow("installed, a file beside wins")
            << "usr/bin" << false
            << (systemFile + QStringList{QStringLiteral("usr/bin/ORINMotiv.ini")}) << true
            << "usr/bin/ORINMotiv.ini"
            << "~/Results";
        const QString programs = QStringLiteral("Program Files/ORIN-ZK");
        const QStringList uninstaller{programs + QStringLiteral("/uninstall.exe")};
        QTest::newRow("Windows, a portable folder")
            << "ORIN-ZK" << true << QStringList() << false << "ORIN-ZK/ORINMotiv.ini"
            << "ORIN-ZK/Results";
        QTest::newRow("Windows, in /usr/bin without an uninstaller")
            << "usr/bin" << true << QStringList() << false << "usr/bin/ORINMotiv.ini"
            << "usr/bin/Results";
        QTest::newRow("Windows, installed")
            << programs << true << uninstaller << true << "ProgramData/ORIN-ZK/ORINMotiv.ini"
            << "ProgramData/ORIN-ZK/Results";
        QTest::newRow("Windows, installed, a file beside wins")
            << programs << true << (uninstaller + QStringList{programs + "/ORINMotiv.ini"}) << true
            << programs + "/ORINMotiv.ini"
            << "ProgramData/ORIN-ZK/Results";
    }

    void layout()
    {
        QFETCH(QString, executableFolder);
        QFETCH(bool, windowsBuild);
        QFETCH(QStringList, present);
        QFETCH(bool, installed);
        QFETCH(QString, settings);
        QFETCH(QString, results);

        QTemporaryDir root;
        const QString data = root.filePath(QStringLiteral("home/orin-zk"));
        const auto expand = [&](const QString& path) {
            return path.startsWith(QLatin1Char('~')) ? data + path.mid(1) : root.filePath(path);
        };
        for (const QString& file : present)
            touch(root.filePath(file));

        const InstallationLayout layout(root.filePath(executableFolder),
                                        windowsBuild ? windows(root.path()) : usual(), data);
        QCOMPARE(layout.isInstalled(), installed);
        QCOMPARE(layout.settingsPath(), expand(settings));
        QCOMPARE(layout.defaultResultsFolder(), expand(results));
    }

    // Installed at the real root, the system-wide file is the one under /etc.
    void installedAtTheRoot()
    {
        const InstallationLayout layout(QStringLiteral("/usr/bin"), usual(),
                                        QStringLiteral("/home/u/.local/share/orin-zk"));
        QVERIFY(layout.isInstalled());
        // This looks at the machine's real /usr/bin. If a settings file lies there it rightly
        // wins, so the /etc path is expected only without one; the results folder does not depend
        // on it.
        if (!QFile::exists(QStringLiteral("/usr/bin/ORINMotiv.ini")))
            QCOMPARE(layout.settingsPath(), QStringLiteral("/etc/orin-zk/ORINMotiv.ini"));
        QCOMPARE(layout.defaultResultsFolder(),
                 QStringLiteral("/home/u/.local/share/orin-zk/Results"));
    }

    // This build's own places: on Windows the folder every user of the PC shares, as the
    // system names it in %ProgramData%; on Linux the configured folders.
    void configuredForThisSystem()
    {
        const InstallationLayout::Configured configured = InstallationLayout::configured();
#ifdef Q_OS_WIN
        const QString programData = QDir::fromNativeSeparators(qEnvironmentVariable("ProgramData"));
        QVERIFY(!programData.isEmpty());
        QCOMPARE(configured.sharedFolder.toLower(), (programData + "/ORIN-ZK").toLower());
        QCOMPARE(configured.installedMark, QStringLiteral("uninstall.exe"));
#else
        QVERIFY(configured.bindir.endsWith(QStringLiteral("/bin")));
        QVERIFY(configured.settingsDir.endsWith(QStringLiteral("/orin-zk")));
        QVERIFY(configured.sharedFolder.isEmpty());
#endif
    }

    void resultsSetting_data()
    {
        using Problem = InstallationLayout::FolderProblem;
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("folder"); // "default" for the installation's default
        QTest::addColumn<int>("problem");

        QTest::newRow("not set") << ""
                                 << "default" << int(Problem::None);
        QTest::newRow("a mounted share") << "/mnt/lab/orin"
                                         << "/mnt/lab/orin" << int(Problem::None);
        // The doubled slash, the dot folder and the trailing slash are all dropped, so one folder
        // has one spelling wherever it is shown or compared.
        QTest::newRow("written loosely") << "/mnt//lab/./orin/"
                                         << "/mnt/lab/orin" << int(Problem::None);
        QTest::newRow("relative") << "Results"
                                  << "default" << int(Problem::NotAbsolute);
        QTest::newRow("line break") << "/mnt/lab\n/orin"
                                    << "default" << int(Problem::ControlCharacter);
        QTest::newRow("escape") << "/mnt/\x1b[2Jorin"
                                << "default" << int(Problem::ControlCharacter);
        QTest::newRow("C1 control")
            << QStringLiteral("/mnt/\u0085orin") << "default" << int(Problem::ControlCharacter);
        // Unicode classes this as a format character and not a control, so a test for controls
        // alone would miss it. It would make the rest of the path show in reverse order.
        QTest::newRow("right-to-left override")
            << QStringLiteral("/mnt/\u202Enigro") << "default" << int(Problem::ControlCharacter);
        QTest::newRow("Cyrillic is fine")
            << QStringLiteral("/mnt/лаборатория/отчёты")
            << QStringLiteral("/mnt/лаборатория/отчёты") << int(Problem::None);
    }

    void resultsSetting()
    {
        QFETCH(QString, setting);
        QFETCH(QString, folder);
        QFETCH(int, problem);

        const InstallationLayout layout(QStringLiteral("/usr/bin"), usual(),
                                        QStringLiteral("/home/u/.local/share/orin-zk"));
        const InstallationLayout::Results results = layout.resultsFolder(setting);
        const bool isDefault = folder == QLatin1String("default");
        QCOMPARE(results.folder, isDefault ? layout.defaultResultsFolder() : folder);
        // False both for an empty setting and for a refused one; only the problem compared next
        // tells the two apart.
        QCOMPARE(results.fromSetting, !isDefault);
        QCOMPARE(int(results.problem), problem);
    }
};

QTEST_GUILESS_MAIN(InstallationLayoutTest)
#include "InstallationLayoutTest.moc"
