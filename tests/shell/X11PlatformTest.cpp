#include "HiddenPanels.h"
#include "PlatformServices.h"
#include "X11SessionClaim.h"
#include "XvfbTestMain.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <memory>
#include <unistd.h>
#include <vector>

// The X11 platform layer against a real X server of the test's own (see main below).
namespace {

// Display name of the private server. It is still empty when Xvfb did not start, and
// initTestCase() then skips the whole run.
QByteArray serverDisplay;

// Xlib's default handler ends the process on a protocol error such as BadWindow. The handler is
// global to the process, not bound to one connection, and Xlib ignores the value it returns. The
// failure still shows in the call's own result: XGetWindowAttributes gives 0 for a destroyed
// window, which stateOf() relies on.
int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

} // namespace

class X11PlatformTest : public QObject
{
    Q_OBJECT

    Display* m_x = nullptr; // the test's own connection, for making windows and reading back
    // Handed to the services as their main window and kept for all cases; it is never shown here.
    std::unique_ptr<QWidget> m_window;
    // The taskbar's record goes here, and no guardian is started.
    QTemporaryDir m_records;
    // Declared after the window and the record directory, so it would also be destroyed before
    // them if cleanup() had not already reset it.
    std::unique_ptr<PlatformServices> m_services;
    // Windows made during the current row, parents before their children. cleanup() destroys them
    // and empties the list, so a row starts with none.
    std::vector<Window> m_windows;

    Platform platform() { return m_services->platform(); }

    // Makes a 200 by 30 window and notes it for cleanup(). A null type leaves the window type
    // property off, which is how the frame of a framed dock is made.
    Window makeWindow(Window parent, const char* type, bool mapped)
    {
        const Window window = XCreateSimpleWindow(m_x, parent, 0, 0, 200, 30, 0, 0, 0);
        if (type) {
            const Atom property = XInternAtom(m_x, "_NET_WM_WINDOW_TYPE", False);
            const Atom value = XInternAtom(m_x, type, False);
            // For format 32 Xlib reads an array of C longs, even where a long has 64 bits. Atom is
            // an unsigned long, so its address can be passed as it is; a 32-bit integer type would
            // be read wrongly.
            XChangeProperty(m_x, window, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&value), 1);
        }
        if (mapped)
            XMapWindow(m_x, window);
        m_windows.push_back(window);
        return window;
    }

    // Makes a window of this kind and returns the one whose state the case follows.
    Window makeKind(const QString& kind)
    {
        const Window root = DefaultRootWindow(m_x);
        if (kind == QLatin1String("dock"))
            return makeWindow(root, "_NET_WM_WINDOW_TYPE_DOCK", true);
        if (kind == QLatin1String("unmapped-dock"))
            return makeWindow(root, "_NET_WM_WINDOW_TYPE_DOCK", false);
        if (kind == QLatin1String("normal"))
            return makeWindow(root, "_NET_WM_WINDOW_TYPE_NORMAL", true);
        // A dock inside a frame, as a reparenting window manager leaves it.
        const Window frame = makeWindow(root, nullptr, true);
        // The inner dock is returned, not the frame, so the case checks the window that carries
        // the type. The frame is already in m_windows, ahead of its child.
        return makeWindow(frame, "_NET_WM_WINDOW_TYPE_DOCK", true);
    }

    // Looks at the window's own map state. IsUnviewable, meaning mapped inside an unmapped parent,
    // counts as "mapped", so unmapping just the frame of a framed dock would not pass for hiding
    // the dock.
    QString stateOf(Window window)
    {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(m_x, window, &attributes))
            return QStringLiteral("gone");
        return attributes.map_state == IsUnmapped ? QStringLiteral("unmapped")
                                                  : QStringLiteral("mapped");
    }

    // Index of the locked layout group, counted from 0: with the keymap "us,ru" a result of 1
    // means Russian. XkbGetState asks the server, so the answer is not a cached one.
    int lockedGroup()
    {
        XkbStateRec state{};
        XkbGetState(m_x, XkbUseCoreKbd, &state);
        return state.locked_group;
    }

private slots:
    void initTestCase()
    {
        // A skip here keeps the cases from running and leaves m_x null, hence the check in
        // cleanupTestCase().
        if (serverDisplay.isEmpty())
            QSKIP("Xvfb could not be started");
        // On another Qt platform, such as offscreen, the X11 layer would not be what is tested.
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        m_x = XOpenDisplay(serverDisplay.constData());
        QVERIFY(m_x);
        // A window that a case destroyed must read as gone, not end the test.
        XSetErrorHandler(ignoreErrors);
        m_window = std::make_unique<QWidget>();
    }

    void cleanupTestCase()
    {
        if (m_x)
            XCloseDisplay(m_x);
    }

    // Runs before each data row, so nothing that the services remember about hidden docks passes
    // from one row to the next.
    void init()
    {
        m_services =
            PlatformServices::create(m_window.get(), TaskbarKeeping{m_records.path(), QString()});
    }

    void cleanup()
    {
        // The services go first, while the windows they may have hidden still exist. The windows
        // follow in reverse order, a child before its frame, since destroying the frame would take
        // the child along and leave a stale id. The sync makes the server finish before the next
        // row looks for docks.
        m_services.reset();
        for (auto it = m_windows.rbegin(); it != m_windows.rend(); ++it)
            XDestroyWindow(m_x, *it);
        m_windows.clear();
        XSync(m_x, False);
    }

    void taskbar_data()
    {
        // Kinds of window to make, then the calls in order, then the state expected of each window
        // at the end; the first and third lists match by position.
        QTest::addColumn<QStringList>("windows");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QStringList>("states");

        QTest::newRow("dock hidden, other window left")
            << QStringList{"dock", "normal"} << QStringList{"hide"}
            << QStringList{"unmapped", "mapped"};
        QTest::newRow("dock shown again")
            << QStringList{"dock", "normal"} << QStringList{"hide", "show"}
            << QStringList{"mapped", "mapped"};
        QTest::newRow("every dock") << QStringList{"dock", "dock"} << QStringList{"hide"}
                                    << QStringList{"unmapped", "unmapped"};
        QTest::newRow("framed dock hidden")
            << QStringList{"framed-dock"} << QStringList{"hide"} << QStringList{"unmapped"};
        QTest::newRow("framed dock shown again")
            << QStringList{"framed-dock"} << QStringList{"hide", "show"} << QStringList{"mapped"};
        // show() may map only what hide() unmapped: the first dock was unmapped before the call
        // and must stay so, while the second comes back.
        QTest::newRow("dock hidden by others stays hidden")
            << QStringList{"unmapped-dock", "dock"} << QStringList{"hide", "show"}
            << QStringList{"unmapped", "mapped"};
        QTest::newRow("no dock") << QStringList{"normal"} << QStringList{"hide"}
                                 << QStringList{"mapped"};
        QTest::newRow("no window at all")
            << QStringList{} << QStringList{"hide", "show"} << QStringList{};
        QTest::newRow("show without hide")
            << QStringList{"unmapped-dock"} << QStringList{"show"} << QStringList{"unmapped"};
        QTest::newRow("show twice")
            << QStringList{"dock"} << QStringList{"hide", "show", "show"} << QStringList{"mapped"};
        // The second hide() finds no mapped dock, yet must not make the services forget the one
        // hidden by the first, or show() would leave it unmapped.
        QTest::newRow("hide twice")
            << QStringList{"dock"} << QStringList{"hide", "hide", "show"} << QStringList{"mapped"};
        QTest::newRow("dock gone before show")
            << QStringList{"dock", "dock"} << QStringList{"hide", "destroy", "show"}
            << QStringList{"gone", "mapped"};
    }

    void taskbar()
    {
        QFETCH(QStringList, windows);
        QFETCH(QStringList, calls);
        QFETCH(QStringList, states);

        std::vector<Window> followed;
        for (const QString& kind : windows)
            followed.push_back(makeKind(kind));
        // Xlib queues requests. XSync sends them and waits until the server has handled them, so
        // the windows exist before another connection searches for them.
        XSync(m_x, False);

        for (const QString& call : calls) {
            if (call == QLatin1String("hide"))
                platform().taskbar.hide();
            else if (call == QLatin1String("show"))
                platform().taskbar.show();
            else
                XDestroyWindow(m_x, followed.front());
            XSync(m_x, False);
        }

        QStringList actual;
        for (const Window window : followed)
            actual << stateOf(window);
        QCOMPARE(actual, states);
    }

    void panelsOutOfTheWay_data()
    {
        // The window manager's work area (_NET_WORKAREA) as "left top right bottom" kept of the
        // screen's edges, empty for none; and what each dock reserves, in the same order.
        QTest::addColumn<QString>("workArea");
        QTest::addColumn<QStringList>("docks");
        QTest::addColumn<bool>("hidden");
        QTest::newRow("no window manager") << QString() << QStringList{"0 0 0 30"} << true;
        QTest::newRow("nothing kept") << "0 0 0 0" << QStringList{} << true;
        QTest::newRow("a bottom panel hidden") << "0 0 0 30" << QStringList{"0 0 0 30"} << true;
        QTest::newRow("two panels hidden")
            << "0 0 24 30" << QStringList{"0 0 0 30", "0 0 24 0"} << true;
        QTest::newRow("a panel reserving through the old strut")
            << "40 0 0 0" << QStringList{"old 40 0 0 0"} << true;
        QTest::newRow("room kept with no dock (a shell's own top bar)")
            << "0 0 27 0" << QStringList{} << false;
        // The dock explains the 30 px at the bottom but not the 27 px at the top, so something
        // else still takes room and the answer is false.
        QTest::newRow("room kept at another edge than the dock's")
            << "0 0 27 30" << QStringList{"0 0 0 30"} << false;
        QTest::newRow("a dock reserving nothing") << "0 0 0 30" << QStringList{""} << false;
    }

    // hide() says whether the panels are out of the way: false when the work area keeps more
    // of the screen than the docks it hid reserved.
    void panelsOutOfTheWay()
    {
        QFETCH(QString, workArea);
        QFETCH(QStringList, docks);
        QFETCH(bool, hidden);

        const Window root = DefaultRootWindow(m_x);
        const Atom workAreaAtom = XInternAtom(m_x, "_NET_WORKAREA", False);
        const int width = DisplayWidth(m_x, DefaultScreen(m_x));
        const int height = DisplayHeight(m_x, DefaultScreen(m_x));
        if (!workArea.isEmpty()) {
            // The numbers are read as left, right, top, bottom, the order the strut properties use
            // too. _NET_WORKAREA itself holds x, y, width and height: "0 0 24 30" becomes x 0, y
            // 24, the full width, and the height less 54.
            const QStringList kept = workArea.split(QLatin1Char(' '));
            const long left = kept[0].toLong();
            const long right = kept[1].toLong();
            const long top = kept[2].toLong();
            const long bottom = kept[3].toLong();
            const long area[4] = {left, top, width - left - right, height - top - bottom};
            XChangeProperty(m_x, root, workAreaAtom, XA_CARDINAL, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(area), 4);
        }
        for (const QString& dock : docks) {
            const Window window = makeKind(QStringLiteral("dock"));
            QStringList edges = dock.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // An empty string still makes a dock, but one without a strut property.
            if (edges.isEmpty())
                continue;
            const bool old = edges.first() == QLatin1String("old");
            if (old)
                edges.removeFirst();
            // The partial strut has twelve values: four widths, then a start and an end for each
            // edge, left at zero here. The older property takes just the first four.
            long strut[12] = {};
            for (int i = 0; i < 4; ++i)
                strut[i] = edges[i].toLong();
            XChangeProperty(
                m_x, window,
                XInternAtom(m_x, old ? "_NET_WM_STRUT" : "_NET_WM_STRUT_PARTIAL", False),
                XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(strut),
                old ? 4 : 12);
        }
        XSync(m_x, False);

        const bool answer = platform().taskbar.hide();
        // Removed before the comparison, because a failing QCOMPARE returns at once and the work
        // area would then remain on the root window for later rows.
        XDeleteProperty(m_x, root, workAreaAtom);
        XSync(m_x, False);
        QCOMPARE(answer, hidden);
    }

    void earlierStationsRecord_data()
    {
        QTest::addColumn<QString>("named"); // what the record of an earlier station names
        QTest::addColumn<QString>("state");
        QTest::newRow("a dock it left hidden") << "left-dock"
                                               << "mapped";
        QTest::newRow("a hidden dock that no station hid") << "unmapped-dock"
                                                           << "unmapped";
        QTest::newRow("a window that is no dock now") << "unmapped-normal"
                                                      << "unmapped";
        QTest::newRow("a window that is gone") << "gone"
                                               << "gone";
    }

    // What an earlier station left hidden (it ended with its guardian) is taken over by hide()
    // and shown again by show(), where the id still names a dock that a station hid: a record
    // written by anyone else shows nothing.
    void earlierStationsRecord()
    {
        QFETCH(QString, named);
        QFETCH(QString, state);
        const Window root = DefaultRootWindow(m_x);
        const Window window =
            named.endsWith(QLatin1String("dock"))
                ? makeWindow(root, "_NET_WM_WINDOW_TYPE_DOCK", named == QLatin1String("left-dock"))
                : makeWindow(root, "_NET_WM_WINDOW_TYPE_NORMAL", false);
        XSync(m_x, False);
        if (named == QLatin1String("left-dock")) {
            // The earlier station hides it and ends without showing it.
            platform().taskbar.hide();
            m_services.reset();
            XSync(m_x, False);
            QCOMPARE(stateOf(window), QStringLiteral("unmapped"));
            init();
        }
        const Window dock = makeWindow(root, "_NET_WM_WINDOW_TYPE_DOCK", true);
        if (named == QLatin1String("gone")) {
            XDestroyWindow(m_x, window);
            m_windows.erase(m_windows.begin());
        }
        XSync(m_x, False);
        QFile record(m_services->taskbarRecordPath());
        if (named != QLatin1String("left-dock")) {
            QVERIFY(record.open(QIODevice::WriteOnly));
            record.write("hidden " + QByteArray::number(qulonglong(window), 16) + '\n');
            record.close();
        }

        platform().taskbar.hide();
        XSync(m_x, False);
        QCOMPARE(stateOf(dock), QStringLiteral("unmapped"));
        platform().taskbar.show();
        XSync(m_x, False);
        QCOMPARE(stateOf(window), state);
        QCOMPARE(stateOf(dock), QStringLiteral("mapped"));
        QVERIFY(!record.exists());
    }

    // The layouts the server's keymap was built from (_XKB_RULES_NAMES), "us,ru" say.
    QByteArray keymapLayouts()
    {
        const Atom names = XInternAtom(m_x, "_XKB_RULES_NAMES", False);
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(m_x, DefaultRootWindow(m_x), names, 0, 1024, False, XA_STRING, &type,
                               &format, &count, &after, &data) != Success ||
            !data)
            return {};
        const QByteArray fields(reinterpret_cast<const char*>(data), qsizetype(count));
        XFree(data);
        return fields.split('\0').value(2);
    }

    // The guardian of a station that is gone gives its panels back only while no station has
    // taken the display since: a later one has taken over the record, and the panels with it.
    void guardianLeavesThePanelsToALaterStation_data()
    {
        QTest::addColumn<bool>("laterStation");
        QTest::newRow("no station since") << false;
        QTest::newRow("a later station runs") << true;
    }

    void guardianLeavesThePanelsToALaterStation()
    {
        QFETCH(bool, laterStation);
        const Window dock = makeWindow(DefaultRootWindow(m_x), "_NET_WM_WINDOW_TYPE_DOCK", true);
        XSync(m_x, False);
        platform().taskbar.hide();
        XSync(m_x, False);
        QCOMPARE(stateOf(dock), QStringLiteral("unmapped"));
        const QString record = m_services->taskbarRecordPath();
        QFile kept(record);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        const QByteArray told = kept.readAll();
        kept.close();
        std::unique_ptr<X11SessionClaim> later;
        if (laterStation) {
            later = X11SessionClaim::take(QString::fromLatin1(serverDisplay), QString());
            QVERIFY(later);
        }

        // The guardian's input: what the station told it, then its end (the station gone).
        int channel[2];
        QCOMPARE(::pipe(channel), 0);
        QCOMPARE(::write(channel[1], told.constData(), size_t(told.size())), ssize_t(told.size()));
        ::close(channel[1]);
        const int input = ::dup(STDIN_FILENO);
        ::dup2(channel[0], STDIN_FILENO);
        ::close(channel[0]);
        // The station's claim is one that has gone already.
        TaskbarGuardian::run({QString::fromLatin1(HiddenPanels::GuardianOption), record,
                              QString::fromLatin1(serverDisplay), QStringLiteral("1")});
        ::dup2(input, STDIN_FILENO);
        ::close(input);

        XSync(m_x, False);
        QCOMPARE(stateOf(dock),
                 laterStation ? QStringLiteral("unmapped") : QStringLiteral("mapped"));
        QCOMPARE(QFile::exists(record), laterStation);
        QFile::remove(record);
    }

    void layouts_data()
    {
        QTest::addColumn<QString>("keymap");
        QTest::addColumn<int>("startGroup");
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("group");
        QTest::addColumn<QByteArray>("during"); // the keymap's layouts meanwhile

        const int english = int(KeyboardLayout::English);
        const int russian = int(KeyboardLayout::Russian);
        QTest::newRow("Russian second") << "us,ru" << 0 << russian << 1 << QByteArray("us,ru");
        QTest::newRow("English first") << "us,ru" << 1 << english << 0 << QByteArray("us,ru");
        QTest::newRow("English second") << "ru,us" << 0 << english << 1 << QByteArray("ru,us");
        QTest::newRow("Russian third") << "us,de,ru" << 0 << russian << 2 << QByteArray("us,de,ru");
        QTest::newRow("Russian missing: added") << "us" << 0 << russian << 1 << QByteArray("us,ru");
        QTest::newRow("English missing: added")
            << "de,ru" << 1 << english << 2 << QByteArray("de,ru,us");
        QTest::newRow("no room for another group")
            << "us,de,fr,it" << 2 << russian << 2 << QByteArray("us,de,fr,it");
    }

    // The layout is activated, a group added for it where the keymap has none; given back, the
    // keymap and the group are as found, and the record of what was found is gone.
    void layouts()
    {
        QFETCH(QString, keymap);
        QFETCH(int, startGroup);
        QFETCH(int, layout);
        QFETCH(int, group);
        QFETCH(QByteArray, during);

        if (QStandardPaths::findExecutable(QStringLiteral("setxkbmap")).isEmpty())
            QSKIP("setxkbmap is not installed");
        QCOMPARE(QProcess::execute(QStringLiteral("setxkbmap"),
                                   {QStringLiteral("-display"), QString::fromLatin1(serverDisplay),
                                    QStringLiteral("-layout"), keymap}),
                 0);
        XkbLockGroup(m_x, XkbUseCoreKbd, static_cast<unsigned int>(startGroup));
        XSync(m_x, False);
        QCOMPARE(lockedGroup(), startGroup);

        platform().layouts.activate(static_cast<KeyboardLayout>(layout));
        QCOMPARE(lockedGroup(), group);
        QCOMPARE(keymapLayouts(), during);
        // Kept from the first switch the station makes, till given back.
        QFile record(m_services->taskbarRecordPath());
        QVERIFY(record.open(QIODevice::ReadOnly));
        QVERIFY(record.readAll().contains(" keyboard "));
        record.close();

        platform().layouts.giveBack();
        QCOMPARE(keymapLayouts(), keymap.toLatin1());
        QCOMPARE(lockedGroup(), startGroup);
        QVERIFY(!record.exists());
    }

    void pointer_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");

        QTest::newRow("top-left corner") << 0 << 0;
        QTest::newRow("inside") << 17 << 33;
    }

    void pointer()
    {
        QFETCH(int, x);
        QFETCH(int, y);

        const Window root = DefaultRootWindow(m_x);
        XWarpPointer(m_x, None, root, 0, 0, 0, 0, 640, 400);
        XSync(m_x, False);

        platform().pointer.moveMouseTo(static_cast<std::uint16_t>(x),
                                       static_cast<std::uint16_t>(y));

        Window rootReturn = None;
        Window child = None;
        int rootX = -1;
        int rootY = -1;
        int windowX = 0;
        int windowY = 0;
        unsigned int mask = 0;
        QVERIFY(XQueryPointer(m_x, root, &rootReturn, &child, &rootX, &rootY, &windowX, &windowY,
                              &mask));
        QCOMPARE(QPoint(rootX, rootY), QPoint(x, y));
    }
};

int main(int argc, char** argv)
{
    return runOnPrivateXServer<X11PlatformTest>(argc, argv, serverDisplay);
}

#include "X11PlatformTest.moc"
