#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

struct _XDisplay;

// The test's own connection to its X server: it plays the parts of the desktop that the test has
// no program for (a panel for the station to hide, a window manager's close button) and reads
// back what the station did to the desktop (window states, the keyboard layout).
//
// While it is open the server has a client, so it does not reset (and forget its keymap) between
// two short-lived xdotool or setxkbmap runs.
class XDesktop final
{
public:
    using Window = unsigned long;

    XDesktop() = default;
    ~XDesktop();

    XDesktop(const XDesktop&) = delete;
    XDesktop& operator=(const XDesktop&) = delete;

    bool open(const QByteArray& displayName);

    // A mapped panel window (_NET_WM_WINDOW_TYPE_DOCK) along the bottom of the screen.
    Window makeDock();
    // A panel that is no dock: a normal window without a frame along the bottom, in this colour,
    // that reserves
    // its height (_NET_WM_STRUT_PARTIAL) and asks to be kept above other windows.
    Window makeReservingWindow(unsigned long colour);
    // An ordinary application's window, titled, mapped: another program for the keyboard to go
    // to.
    Window makeNormalWindow(const QByteArray& title);
    // What another program may do to any window: unmap it.
    void unmap(Window window);
    // The window the window manager has given the keyboard (_NET_ACTIVE_WINDOW); 0 if none.
    Window activeWindow() const;
    // The desktop the window is on (_NET_WM_DESKTOP, 0xFFFFFFFF: every one); -1 if it does not say.
    long long desktopOf(Window window) const;
    // Mapped, on the current desktop, and not hidden by the window manager (iconified, or the
    // desktop shown): on the screen.
    bool isOnScreen(Window window) const;

    // The docks the window manager manages (_NET_CLIENT_LIST), a panel program's say.
    QList<Window> managedDocks() const;
    bool isMapped(Window window) const;

    // The physical keys of the keysyms as the first layout has them ("t", "0", "Tab"), pressed
    // and released through XTEST, with Shift held where a name is shifted ("shift+t"): what
    // they type is the active layout's, as a person's typing on that keyboard is.
    void pressKeys(const QList<QByteArray>& keys);

    // The XKB layouts the server's keymap was built from, "us,ru" say.
    QByteArray layouts() const;
    int lockedGroup() const;
    void lockGroup(int group);

    // The mapped popups (override-redirect windows) that belong to the window: its menus. They
    // carry no WM_NAME, so xdotool's search by title does not see them.
    QList<Window> popupsOf(Window owner) const;

    // The first _NET_WM_WINDOW_TYPE of the window, "_NET_WM_WINDOW_TYPE_DIALOG" say; empty if none.
    QByteArray windowType(Window window) const;

    // What a window manager sends when its close button is pressed: WM_DELETE_WINDOW.
    void requestClose(Window window);

    // The window's _NET_WM_STATE as the window manager keeps it, "_NET_WM_STATE_MAXIMIZED_VERT"...
    QList<QByteArray> windowState(Window window) const;
    bool isMaximised(Window window) const;
    // The client area in root coordinates, and the window manager's frame around it
    // (_NET_FRAME_EXTENTS) added.
    QRect clientArea(Window window) const;
    QRect frameArea(Window window) const;
    bool hasWindowManager() const;
    // The window manager's work area on the first desktop; null without one.
    QRect workArea() const;
    // What the window manager lets the user do with the window (_NET_WM_ALLOWED_ACTIONS), and
    // the functions the window asks it for (_MOTIF_WM_HINTS, all when it does not say).
    QList<QByteArray> allowedActions(Window window) const;
    unsigned long motifFunctions(Window window) const;
    // The colour of one pixel of the screen, 0xRRGGBB.
    unsigned long pixel(QPoint at) const;

    // What the whole screen shows; a null image if it cannot be read.
    QImage grabScreen() const;

    // What a window manager's restore button, a resize and a minimise ask for: the requests go
    // through the window manager as a user's would.
    void requestRestore(Window window);
    void requestGeometry(Window window, const QRect& geometry);
    void requestMinimise(Window window);
    void requestLeaveFullScreen(Window window);

private:
    _XDisplay* m_display = nullptr;
};
