#include "X11WindowGuard.h"

#include "X11ErrorTrap.h"
#include "X11Properties.h"

#include <QGuiApplication>
#include <QWindow>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <algorithm>
#include <cstdint>

namespace {

constexpr unsigned long EveryDesktop = 0xFFFFFFFF;
// The source of a request as the window manager is told: a pager, whose requests stand for
// the user's.
constexpr long FromPager = 2;

// A request to the window manager about `window`, sent to the root window as EWMH has it.
void askWindowManager(Display* display, Window window, const char* message,
                      std::initializer_list<long> data)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, message, False);
    event.xclient.format = 32;
    int i = 0;
    for (const long value : data)
        event.xclient.data.l[i++] = value;
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

unsigned long rootValue(Display* display, const char* property, Atom type)
{
    const auto values = X11Properties::longs(display, DefaultRootWindow(display), property, type);
    return values.empty() ? 0 : values.front();
}

bool hasState(Display* display, Window window, const char* state)
{
    const Atom atom = X11Properties::existingAtom(display, state);
    const auto states = X11Properties::longs(display, window, "_NET_WM_STATE", XA_ATOM);
    return atom != None && std::find(states.begin(), states.end(), atom) != states.end();
}

} // namespace

void X11WindowGuard::stickToEveryDesktop(bool on)
{
    const Window window = mainWindow();
    X11ErrorTrap trap(m_display);
    const unsigned long desktop =
        on ? EveryDesktop : rootValue(m_display, "_NET_CURRENT_DESKTOP", XA_CARDINAL);
    askWindowManager(m_display, window, "_NET_WM_DESKTOP", {long(desktop), FromPager});
    const Atom sticky = XInternAtom(m_display, "_NET_WM_STATE_STICKY", False);
    askWindowManager(m_display, window, "_NET_WM_STATE", {on ? 1 : 0, long(sticky), 0, FromPager});
    XFlush(m_display);
}

bool X11WindowGuard::isOurs(unsigned long window) const
{
    const QWindowList windows = QGuiApplication::topLevelWindows();
    return window != 0 && std::any_of(windows.cbegin(), windows.cend(), [&](const QWindow* w) {
               return w->isVisible() && w->winId() == window;
           });
}

void X11WindowGuard::look()
{
    const Window window = mainWindow();
    X11ErrorTrap trap(m_display);
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(m_display, window, &attributes))
        return;
    const bool shown =
        attributes.map_state == IsViewable && !hasState(m_display, window, "_NET_WM_STATE_HIDDEN");
    // Without a window manager there are no desktops, and the keyboard is wherever the last
    // request put it.
    const bool managed = rootValue(m_display, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW) != 0;
    const auto desktop = X11Properties::longs(m_display, window, "_NET_WM_DESKTOP", XA_CARDINAL);
    // Xlib hands 32-bit items as longs, sign-extended.
    if (managed && shown &&
        (desktop.empty() || static_cast<std::uint32_t>(desktop.front()) != EveryDesktop))
        stickToEveryDesktop(true); // taken back by the window manager after it was let go
    if (shown &&
        isOurs(managed ? rootValue(m_display, "_NET_ACTIVE_WINDOW", XA_WINDOW) : inputFocus()))
        return;
    // Unmapped by someone else, the window manager has let it go: mapped again, it takes it back.
    if (attributes.map_state == IsUnmapped)
        XMapRaised(m_display, window);
    if (managed) {
        if (rootValue(m_display, "_NET_SHOWING_DESKTOP", XA_CARDINAL) != 0)
            askWindowManager(m_display, DefaultRootWindow(m_display), "_NET_SHOWING_DESKTOP", {0});
        askWindowManager(m_display, windowToActivate(), "_NET_ACTIVE_WINDOW",
                         {FromPager, CurrentTime, 0});
    } else if (shown) {
        // Once it is viewable again (the next look, after a map): the keyboard too.
        XRaiseWindow(m_display, window);
        XSetInputFocus(m_display, windowToActivate(), RevertToParent, CurrentTime);
    }
    XFlush(m_display);
}

unsigned long X11WindowGuard::inputFocus() const
{
    Window focus = None;
    int revertTo = 0;
    XGetInputFocus(m_display, &focus, &revertTo);
    return focus;
}
