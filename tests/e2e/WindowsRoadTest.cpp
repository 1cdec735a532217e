#include "Cp1251.h"
#include "MaskedReport.h"
#include "RoadSteps.h"
#include "UnderWine.h"
#include "Win32TestDesktop.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// The Windows build as its users meet it (under Wine on the test run's X server, or on
// Windows): the real ORINMotiv.exe in a folder of its own, driven by keys alone through its
// system menu, the About box, the identification and a whole questionnaire, judged by the
// report beside it and by what it did to the taskbar, a window of the test's own. The package
// tests run it against a deployed station (ORIN_INSTALLED_STATION, its reports in
// ORIN_INSTALLED_RESULTS when they are not beside it).
namespace {

constexpr int WaitMs = 20000;
const QString MainWindowTitle = QStringLiteral("ORIN.ZK - Отношение к деятельности");
const QString AboutTitle = QStringLiteral("О программе");
const QString Code = QStringLiteral("E2E-7");

// The points of the example and the 36 steps, as the Linux road of the same fixture answers.
const QList<int> Points{4, 1, 2, 3, 4, 5, 7, 7, 6, 6, 6, 2, 2, 2, 2, 3, 4, 4, 4,
                        4, 4, 1, 2, 3, 4, 5, 6, 3, 1, 1, 1, 1, 1, 2, 3, 2, 2};

} // namespace

class WindowsRoadTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TrayWindow> m_tray;
    std::unique_ptr<QTemporaryDir> m_folder;
    QProcess m_station;
    HWND m_window = nullptr;

    QString m_stationFolder;

    // Beside the station, or where a deployed one keeps its reports (ORIN_INSTALLED_RESULTS:
    // an installation's ProgramData folder).
    QString reportPath() const
    {
        QString results = qEnvironmentVariable("ORIN_INSTALLED_RESULTS");
        if (results.isEmpty())
            results = m_stationFolder + QStringLiteral("/Results");
        return results + QLatin1Char('/') + Code + QStringLiteral(".ZK.txt");
    }

    // The titles of the visible top-level windows, for failure messages.
    static QString windowsOnScreen()
    {
        QStringList titles;
        EnumWindows(
            [](HWND window, LPARAM list) -> BOOL {
                wchar_t title[256] = {};
                if (IsWindowVisible(window) && GetWindowTextW(window, title, 256) > 0)
                    reinterpret_cast<QStringList*>(list)->append(QString::fromWCharArray(title));
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&titles));
        return titles.join(QStringLiteral(" | "));
    }

    QByteArray why(const QString& what)
    {
        return (what + QStringLiteral("\nwindows on screen: ") + windowsOnScreen() +
                QStringLiteral("\n--- station output ---\n") +
                QString::fromLocal8Bit(m_station.readAll()))
            .toUtf8();
    }

    // The installed station started; its window up and the taskbar hidden.
    void startStation()
    {
        // A station as deployed (ORIN_INSTALLED_STATION: a portable folder or an installation)
        // runs as it is, with nothing of this build in its way; else a copy of the built one.
        QString exe = qEnvironmentVariable("ORIN_INSTALLED_STATION");
        if (!exe.isEmpty()) {
            QProcessEnvironment bare = QProcessEnvironment::systemEnvironment();
            for (const QString& name : bare.keys()) {
                if (name.startsWith(QLatin1String("QT_")))
                    bare.remove(name);
            }
            bare.insert(QStringLiteral("PATH"),
                        QStringLiteral("C:\\windows\\system32;C:\\windows"));
            m_station.setProcessEnvironment(bare);
        } else {
            exe = m_folder->filePath(QStringLiteral("ORINMotiv.exe"));
            QVERIFY(QFile::copy(QStringLiteral(ORIN_STATION), exe));
        }
        m_stationFolder = QFileInfo(exe).absolutePath();
        m_station.setProcessChannelMode(QProcess::MergedChannels);
        m_station.start(exe, {});
        QVERIFY2(m_station.waitForStarted(WaitMs), qPrintable(m_station.errorString()));
        QVERIFY2(waitUntil([&] { return (m_window = visibleWindow(MainWindowTitle)) != nullptr; }),
                 why(QStringLiteral("the main window did not appear")));
        QVERIFY2(waitUntil([&] { return !m_tray->visible(); }), "the taskbar is still shown");
        QVERIFY2(waitUntil([&] { return GetForegroundWindow() == m_window; }),
                 "the main window did not take the keyboard");
    }

    // Alt+Space opens the system menu, whose last item is the About box's.
    void openAboutBox()
    {
        Win32Input::pressAltSpace();
        HWND menuWindow = nullptr;
        QVERIFY2(waitUntil([&] { return (menuWindow = visibleMenu()) != nullptr; }),
                 why(QStringLiteral("Alt+Space opened no system menu")));
        // The menu on screen, asked from outside the station (MN_GETHMENU). Wine keeps a menu's
        // texts to its own process, so there the last item shows itself by what it opens (its
        // text is checked inside the process by the platform test).
        if (!runningUnderWine()) {
            const auto menu = reinterpret_cast<HMENU>(SendMessageW(menuWindow, 0x01E1, 0, 0));
            QVERIFY(menu);
            QCOMPARE(menuItemText(menu, GetMenuItemCount(menu) - 1), QStringLiteral("О программе"));
        }
        Win32Input::pressKey(VK_UP); // from the first item round to the last
        Win32Input::pressKey(VK_RETURN);
        HWND about = nullptr;
        QVERIFY2(waitUntil([&] {
                     about = visibleWindow(AboutTitle);
                     return about && GetForegroundWindow() == about;
                 }),
                 why(QStringLiteral("choosing «О программе» opened no About box")));
    }

    // Enter presses OK: with no operator configured the sign-in passes at once.
    void confirmAboutBox()
    {
        Win32Input::pressKey(VK_RETURN);
        QVERIFY2(waitUntil([] { return visibleWindow(AboutTitle) == nullptr; }),
                 why(QStringLiteral("OK did not close the About box")));
        QVERIFY2(waitUntil([&] { return GetForegroundWindow() == m_window; }),
                 "the main window did not get the keyboard back");
    }

    void answerEverything()
    {
        STEP(answerQuestions(Code));
        // The personal data, left as they are.
        Win32Input::pressKey(VK_RETURN);
        QVERIFY2(waitUntil([&] { return QFile::exists(reportPath()); }),
                 why(QStringLiteral("no report at %1").arg(reportPath())));
    }

    // The identification and every step, up to the personal data.
    void answerQuestions(const QString& code)
    {
        Win32Input::type(code);
        Win32Input::pressKey(VK_TAB);
        Win32Input::type(QStringLiteral("Сидорова В.Г."));
        Win32Input::pressKey(VK_RETURN);
        // Start parks the pointer in the screen's top-left corner: the sign that a run began.
        QVERIFY2(waitUntil([] {
                     POINT at{};
                     return GetCursorPos(&at) && at.x == 0 && at.y == 0;
                 }),
                 why(QStringLiteral("the questionnaire did not start")));
        for (const int point : Points) {
            Win32Input::pressKey(static_cast<WORD>('0' + point));
            Win32Input::pressKey(VK_RETURN);
        }
    }

private slots:
    void init()
    {
        m_tray = std::make_unique<TrayWindow>();
        QVERIFY(m_tray->visible());
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(m_folder->isValid());
        m_window = nullptr;
    }

    void cleanup()
    {
        if (m_station.state() != QProcess::NotRunning) {
            m_station.kill();
            m_station.waitForFinished(5000);
        }
        m_folder.reset();
        m_tray.reset();
    }

    // A whole respondent by keys; the report is the one the Linux build writes for the same
    // answers, byte for byte but for the lines of the clock.
    void wholeRoadByKeys()
    {
        STEP(startStation());
        STEP(openAboutBox());
        STEP(confirmAboutBox());
        STEP(answerEverything());
        QVERIFY(m_station.state() == QProcess::Running); // the thank-you screen stays

        // Closing the window gives the taskbar back. The close goes once the station has taken
        // every key sent before (a message sent to it returns then): a close that arrived in
        // the middle of the save under Wine was seen to go unanswered.
        DWORD_PTR ignored = 0;
        QVERIFY(SendMessageTimeoutW(m_window, WM_NULL, 0, 0, SMTO_NORMAL, WaitMs, &ignored));
        QTest::qWait(500);
        PostMessageW(m_window, WM_CLOSE, 0, 0);
        QVERIFY2(waitUntil([&] { return m_station.state() == QProcess::NotRunning; }),
                 why(QStringLiteral("the station did not end")));
        QCOMPARE(m_station.exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_station.exitCode(), 0);
        QVERIFY2(m_tray->visible(), "the taskbar was not shown again");

        QFile report(reportPath());
        QVERIFY(report.open(QIODevice::ReadOnly));
        QFile expected(QStringLiteral(ORIN_ROAD_FIXTURE));
        QVERIFY(expected.open(QIODevice::ReadOnly));
        const QByteArray written = maskedReport(report.readAll());
        const QByteArray wanted = expected.readAll();
        const QList<QByteArray> got = written.split('\n');
        const QList<QByteArray> want = wanted.split('\n');
        for (int n = 0; n < std::min(got.size(), want.size()); ++n)
            QCOMPARE(QByteArray::number(n + 1) + ": " + got.at(n),
                     QByteArray::number(n + 1) + ": " + want.at(n));
        QCOMPARE(written, wanted);
    }

    // The About box during a run, by the system menu and Enter: its OK leaves the run at its
    // step with its choice, and starts no second run (one journal, opened once).
    void aboutBoxDuringARun()
    {
        STEP(startStation());
        STEP(openAboutBox());
        STEP(confirmAboutBox());
        Win32Input::type(QStringLiteral("E2E-A"));
        Win32Input::pressKey(VK_TAB);
        Win32Input::type(QStringLiteral("Петров П.П."));
        Win32Input::pressKey(VK_RETURN);
        Win32Input::pressKey('4');
        Win32Input::pressKey(VK_RETURN);
        Win32Input::pressKey('3');
        const QString results = m_stationFolder + QStringLiteral("/Results/");
        const QString journal = results + QStringLiteral("E2E-A.ZK.open.journal.txt");
        const auto lines = [&] {
            QFile file(journal);
            return file.open(QIODevice::ReadOnly)
                       ? QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)
                       : QStringList();
        };
        QVERIFY2(waitUntil([&] {
                     return lines().filter(QStringLiteral("\tшаг 1\tвыбран балл 3")).size() == 1;
                 }),
                 why(QStringLiteral("the run did not reach step 1 with a choice")));

        STEP(openAboutBox());
        STEP(confirmAboutBox());
        Win32Input::pressKey(VK_RETURN); // the choice is still there
        QVERIFY2(waitUntil([&] {
                     return !lines().filter(QStringLiteral("\tшаг 2\tна экране")).isEmpty();
                 }),
                 why(QStringLiteral("Enter after the About box did not go on to step 2")));
        QCOMPARE(QDir(results).entryList({QStringLiteral("*journal*")}, QDir::Files),
                 QStringList{QStringLiteral("E2E-A.ZK.open.journal.txt")});
        QCOMPARE(lines().filter(QStringLiteral("\tначало\t")).size(), 1);
    }

    // The personal data's "Text" gives way to what is typed into a field entered by Tab, and by
    // Tab and an arrow key; a field left alone keeps it.
    void placeholderGivesWayToTyping()
    {
        STEP(startStation());
        STEP(openAboutBox());
        STEP(confirmAboutBox());
        const QString code = QStringLiteral("E2E-T");
        STEP(answerQuestions(code));
        // Sex, age, education, then the first field.
        for (int n = 0; n < 4; ++n)
            Win32Input::pressKey(VK_TAB);
        Win32Input::type(QStringLiteral("да"));
        Win32Input::pressKey(VK_TAB);
        Win32Input::pressKey(VK_RIGHT);
        Win32Input::type(QStringLiteral("нет"));
        Win32Input::pressKey(VK_RETURN);
        const QString path =
            m_stationFolder + QStringLiteral("/Results/") + code + QStringLiteral(".ZK.txt");
        QVERIFY2(waitUntil([&] { return QFile::exists(path); }),
                 why(QStringLiteral("no report at %1").arg(path)));
        QFile report(path);
        QVERIFY(report.open(QIODevice::ReadOnly));
        const QByteArray bytes = report.readAll();
        for (const char* line : {"Наличие образования в области бизнеса - да\r\n",
                                 "               Наличие ученой степени - нет\r\n",
                                 "        Название занимаемой должности - Text\r\n"})
            QVERIFY2(bytes.contains(Cp1251::encode(QString::fromUtf8(line))), line);
    }

    // The executable carries the program icon and a version resource of the project's version.
    void carriesIconAndVersion()
    {
        const std::wstring exe = QStringLiteral(ORIN_STATION).toStdWString();
        HMODULE image = LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        QVERIFY(image);
        const bool icon = FindResourceW(image, MAKEINTRESOURCEW(1), RT_GROUP_ICON) != nullptr;
        FreeLibrary(image);
        QVERIFY(icon);

        const DWORD size = GetFileVersionInfoSizeW(exe.c_str(), nullptr);
        QVERIFY(size > 0);
        QByteArray info(static_cast<qsizetype>(size), '\0');
        QVERIFY(GetFileVersionInfoW(exe.c_str(), 0, size, info.data()));
        void* text = nullptr;
        UINT length = 0;
        QVERIFY(VerQueryValueW(info.constData(), L"\\StringFileInfo\\040904B0\\FileVersion", &text,
                               &length));
        QCOMPARE(QString::fromWCharArray(static_cast<const wchar_t*>(text)),
                 QStringLiteral(ORIN_VERSION));
        VS_FIXEDFILEINFO* fixed = nullptr;
        QVERIFY(VerQueryValueW(info.constData(), L"\\", reinterpret_cast<void**>(&fixed), &length));
        const QString numbers = QStringLiteral("%1.%2")
                                    .arg(HIWORD(fixed->dwFileVersionMS))
                                    .arg(LOWORD(fixed->dwFileVersionMS));
        QVERIFY2(QStringLiteral(ORIN_VERSION).startsWith(numbers), qPrintable(numbers));
    }

    void runKeptInFront_data()
    {
        QTest::addColumn<bool>("minimise"); // else another program's window comes in front
        QTest::newRow("minimised (as Win+M and Win+D do)") << true;
        QTest::newRow("another program's window in front (as Alt+Tab does)") << false;
    }

    // Once the sign-in has passed, whatever minimises the window or puts another program's
    // window in front, within a second the station is back in the foreground.
    void runKeptInFront()
    {
        QFETCH(bool, minimise);
        STEP(startStation());
        STEP(openAboutBox());
        STEP(confirmAboutBox());
        HWND other = nullptr;
        if (minimise) {
            ShowWindow(m_window, SW_MINIMIZE);
        } else {
            other = CreateWindowExW(0, L"STATIC", L"another program",
                                    WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300, nullptr,
                                    nullptr, GetModuleHandleW(nullptr), nullptr);
            QVERIFY(other);
            SetForegroundWindow(other);
        }
        QVERIFY2(waitUntil([&] { return GetForegroundWindow() != m_window || IsIconic(m_window); },
                           2000),
                 "the window stayed in front of what was to hide it");
        QVERIFY2(waitUntil([&] { return GetForegroundWindow() == m_window && !IsIconic(m_window); },
                           1500),
                 why(QStringLiteral("the station did not come back in front")));
        if (other)
            DestroyWindow(other);
    }

    // One station per Windows session: a second start says so in one box and ends; the first
    // keeps the taskbar hidden.
    void secondStationInTheSession()
    {
        STEP(startStation());
        QProcess second;
        second.start(m_stationFolder + QStringLiteral("/ORINMotiv.exe"), {});
        QVERIFY(second.waitForStarted(WaitMs));
        HWND box = nullptr;
        QVERIFY2(waitUntil([&] {
                     box = visibleWindow(QStringLiteral("ORIN-ZK"));
                     return box && GetForegroundWindow() == box;
                 }),
                 why(QStringLiteral("the second station showed no box")));
        Win32Input::pressKey(VK_RETURN);
        QVERIFY2(second.waitForFinished(WaitMs), "the second station did not end");
        QCOMPARE(second.exitCode(), 1);
        QVERIFY2(!m_tray->visible(), "the second station gave the taskbar back");
        QVERIFY(m_station.state() == QProcess::Running);
        QCOMPARE(visibleWindow(MainWindowTitle), m_window);
    }

    // However the station ends, its guardian (the station run again with --taskbar-guardian)
    // gives the taskbar back: here the station is killed outright.
    void killedStationGivesTheTaskbarBack()
    {
        STEP(startStation());
        m_station.kill(); // TerminateProcess: no close event, no clean-up of its own
        QVERIFY(m_station.waitForFinished(WaitMs));
        QVERIFY2(waitUntil([&] { return m_tray->visible(); }),
                 "the taskbar stayed hidden after the station was killed");
    }
};

QTEST_MAIN(WindowsRoadTest)
#include "WindowsRoadTest.moc"
