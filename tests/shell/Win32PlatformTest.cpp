#include "PlatformServices.h"
#include "UnderWine.h"
#include "Win32Calls.h"
#include "Win32Desktop.h"
#include "Win32TestDesktop.h"

#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <memory>

// The Win32 platform layer against the real window system (Wine's on the test's X server, or
// Windows itself), with a taskbar window of the test's own.
namespace {

using Win32Input::pressKey;

} // namespace

class Win32PlatformTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_window;
    // The taskbar's record goes here, and no guardian is started.
    QTemporaryDir m_records;
    std::unique_ptr<PlatformServices> m_services;

    HWND windowHandle() const { return reinterpret_cast<HWND>(m_window->winId()); }

private slots:
    // One window for every function: under Wine a new one takes two seconds to become active.
    void initTestCase()
    {
        m_window = std::make_unique<QWidget>();
        m_window->setWindowTitle(QStringLiteral("Окно станции"));
        m_window->resize(400, 300);
        m_services =
            PlatformServices::create(m_window.get(), TaskbarKeeping{m_records.path(), QString()});
        m_services->platform().windowMenu.appendItem(QStringLiteral("О программе"), AboutCommand);
        m_window->show();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    void cleanupTestCase()
    {
        m_services.reset();
        m_window.reset();
    }

    void taskbarHidesAndComesBack()
    {
        const TrayWindow tray;
        QVERIFY(tray.handle());
        QCOMPARE(Win32::findTaskbar(), tray.handle());
        Taskbar& taskbar = m_services->platform().taskbar;

        // A taskbar that someone else hid is not shown by the station, though it hid it too.
        ShowWindow(tray.handle(), SW_HIDE);
        taskbar.show();
        QVERIFY(!tray.visible());
        taskbar.hide();
        taskbar.show();
        QVERIFY(!tray.visible());
        ShowWindow(tray.handle(), SW_SHOW);

        // Hidden, it is kept in the record until it is shown again.
        taskbar.hide();
        QVERIFY(!tray.visible());
        QVERIFY(QFile::exists(m_services->taskbarRecordPath()));
        taskbar.show();
        QVERIFY(tray.visible());
        QVERIFY(!QFile::exists(m_services->taskbarRecordPath()));
    }

    void pointerMovesToThePixel_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::newRow("origin") << 0 << 0;
        QTest::newRow("inside") << 517 << 333;
        QTest::newRow("last pixel")
            << GetSystemMetrics(SM_CXSCREEN) - 1 << GetSystemMetrics(SM_CYSCREEN) - 1;
    }

    void pointerMovesToThePixel()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        m_services->platform().pointer.moveMouseTo(static_cast<std::uint16_t>(x),
                                                   static_cast<std::uint16_t>(y));
        // The absolute scale (0 to 65535 across the screen) maps back to pixels by truncation,
        // so the pointer may land one pixel short.
        POINT at{};
        QTRY_VERIFY2(GetCursorPos(&at) && std::abs(at.x - x) <= 1 && std::abs(at.y - y) <= 1,
                     qPrintable(QStringLiteral("at %1, %2").arg(at.x).arg(at.y)));
    }

    void systemMenuEndsWithTheItem()
    {
        HMENU menu = GetSystemMenu(windowHandle(), FALSE);
        QVERIFY(menu);
        const int count = GetMenuItemCount(menu);
        QVERIFY(count >= 2);
        QCOMPARE(GetMenuItemID(menu, count - 1), UINT(AboutCommand));
        QCOMPARE(menuItemText(menu, count - 1), QStringLiteral("О программе"));
        QCOMPARE(GetMenuState(menu, static_cast<UINT>(count - 2), MF_BYPOSITION) & MF_SEPARATOR,
                 UINT(MF_SEPARATOR));
    }

    void systemCommandsReported_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<bool>("sent"); // as the menu sends it, else posted
        QTest::addColumn<bool>("reported");
        QTest::newRow("the item's, sent") << AboutCommand << true << true;
        QTest::newRow("the item's, posted") << AboutCommand << false << true;
        QTest::newRow("another application's") << AboutCommand + 1 << true << false;
        QTest::newRow("the system's own") << int(SC_MOUSEMENU) << false << false;
    }

    void systemCommandsReported()
    {
        QFETCH(int, command);
        QFETCH(bool, sent);
        QFETCH(bool, reported);
        QSignalSpy chosen(m_services->windowMenuSignals(), &WindowMenuSignals::commandChosen);
        if (sent)
            SendMessageW(windowHandle(), WM_SYSCOMMAND, WPARAM(command), 0);
        else
            PostMessageW(windowHandle(), WM_SYSCOMMAND, WPARAM(command), 0);
        if (reported) {
            QTRY_COMPARE(chosen.size(), 1);
            QCOMPARE(chosen.at(0).at(0).toInt(), command);
        } else {
            QTest::qWait(100);
            QCOMPARE(chosen.size(), 0);
        }
        // SC_MOUSEMENU opens the menu; leave it.
        if (visibleMenu())
            pressKey(VK_ESCAPE);
        QTRY_VERIFY(!visibleMenu());
    }

    // The real system menu, opened by Alt+Space or by the system (as a click on the title bar
    // does); its last item, chosen by the keys, reaches the window menu's signal once.
    void lastItemChosenByKeys_data()
    {
        QTest::addColumn<bool>("altSpace");
        QTest::newRow("Alt+Space") << true;
        QTest::newRow("opened by the system") << false;
    }

    void lastItemChosenByKeys()
    {
        QFETCH(bool, altSpace);
        QSignalSpy chosen(m_services->windowMenuSignals(), &WindowMenuSignals::commandChosen);
        // All keys at once: the menu runs a loop of its own until an item is chosen, and that
        // loop reads them from the queue.
        if (altSpace) {
            Win32Input::pressAltSpace();
        } else {
            PostMessageW(windowHandle(), WM_SYSCOMMAND, SC_KEYMENU, VK_SPACE);
        }
        pressKey(VK_UP); // from the first item round to the last
        pressKey(VK_RETURN);
        QTRY_COMPARE(chosen.size(), 1);
        QCOMPARE(chosen.at(0).at(0).toInt(), AboutCommand);
        QTest::qWait(100);
        QCOMPARE(chosen.size(), 1);
        QTRY_VERIFY(!visibleMenu());
    }

    // The station's own ways into the system menu: a right click opens it at the pointer, the
    // Menu key and Shift+F10 at the window's top-left corner, each with the station's item
    // selected, so that Return alone chooses it.
    void stationTriggersSelectTheItem_data()
    {
        QTest::addColumn<QString>("trigger");
        QTest::newRow("right click") << "right click";
        QTest::newRow("Menu") << "Menu";
        QTest::newRow("Shift+F10") << "Shift+F10";
    }

    void stationTriggersSelectTheItem()
    {
        QFETCH(QString, trigger);
        QSignalSpy chosen(m_services->windowMenuSignals(), &WindowMenuSignals::commandChosen);
        POINT expected{0, 0};
        ClientToScreen(windowHandle(), &expected);
        // The menu runs a loop of its own, inside the event that opened it; Qt's timers still
        // run there. Where it stood is noted, then Return alone is pressed.
        // A menu that Return left open is closed after a second, so that the test goes on.
        RECT menuFrame{};
        int ticksOpen = 0;
        QTimer watch;
        watch.setInterval(20);
        connect(&watch, &QTimer::timeout, this, [&] {
            const HWND menu = visibleMenu();
            if (!menu)
                return;
            if (ticksOpen++ == 0) {
                GetWindowRect(menu, &menuFrame);
                pressKey(VK_RETURN);
            } else if (ticksOpen == 50) {
                pressKey(VK_ESCAPE);
            }
        });
        watch.start();
        if (trigger == QLatin1String("right click")) {
            POINT pointer{120, 90};
            ClientToScreen(windowHandle(), &pointer);
            SetCursorPos(pointer.x, pointer.y);
            QTest::qWait(50);
            INPUT click[2]{};
            click[0].type = click[1].type = INPUT_MOUSE;
            click[0].mi.dwFlags = MOUSEEVENTF_RIGHTDOWN;
            click[1].mi.dwFlags = MOUSEEVENTF_RIGHTUP;
            SendInput(2, click, sizeof(INPUT));
            expected = pointer;
        } else if (trigger == QLatin1String("Menu")) {
            pressKey(VK_APPS);
        } else {
            Win32Input::sendKey(VK_SHIFT, true);
            pressKey(VK_F10);
            Win32Input::sendKey(VK_SHIFT, false);
        }
        QTRY_COMPARE(chosen.size(), 1);
        QCOMPARE(chosen.at(0).at(0).toInt(), AboutCommand);
        QVERIFY2(std::abs(menuFrame.left - expected.x) <= 2 &&
                     std::abs(menuFrame.top - expected.y) <= 2,
                 qPrintable(QStringLiteral("menu at %1,%2, not %3,%4")
                                .arg(menuFrame.left)
                                .arg(menuFrame.top)
                                .arg(expected.x)
                                .arg(expected.y)));
        QTRY_VERIFY(!visibleMenu());
    }

    void keyboardLayouts_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("name");
        QTest::newRow("English") << int(KeyboardLayout::English) << "00000409";
        QTest::newRow("Russian") << int(KeyboardLayout::Russian) << "00000419";
    }

    void keyboardLayouts()
    {
        QFETCH(int, layout);
        QFETCH(QString, name);
        QCOMPARE(QString::fromStdWString(
                     Win32KeyboardLayouts::nameOf(static_cast<KeyboardLayout>(layout))),
                 name);
        if (layout == int(KeyboardLayout::Russian) && runningUnderWine())
            QSKIP("Wine cannot show the switch to Russian: LoadKeyboardLayoutW is a stub there "
                  "(it returns the current layout); only real Windows shows it");
        m_services->platform().layouts.activate(static_cast<KeyboardLayout>(layout));
        QCOMPARE(QString::fromStdWString(Win32::activeKeyboardLayout()).toUpper(), name);
    }

    void keyboardLayoutNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("valid");
        QTest::newRow("Russian") << "00000419" << true;
        QTest::newRow("lower-case hex") << "0000040c" << true;
        QTest::newRow("seven digits") << "0000419" << false;
        QTest::newRow("nine digits") << "000000419" << false;
        QTest::newRow("not hex") << "0000041G" << false;
        QTest::newRow("empty") << "" << false;
    }

    void keyboardLayoutNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, valid);
        QCOMPARE(Win32::isLayoutName(name.toStdWString()), valid);
        if (!valid) {
            const std::wstring before = Win32::activeKeyboardLayout();
            QVERIFY(!Win32::activateKeyboardLayout(name.toStdWString()));
            QCOMPARE(Win32::activeKeyboardLayout(), before);
        }
    }
};

QTEST_MAIN(Win32PlatformTest)
#include "Win32PlatformTest.moc"
