#include "X11Taskbar.h"

#include "HiddenPanels.h"
#include "ScreenEdges.h"
#include "X11ErrorTrap.h"
#include "X11Properties.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <algorithm>

namespace {

void addChildren(Display* display, Window parent, std::vector<Window>& out)
{
    Window root = None;
    Window parentOfParent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &parentOfParent, &children, &count))
        return;
    out.insert(out.end(), children, children + count);
    if (children)
        XFree(children);
}

// Windows that may be docks: the managed clients the window manager lists, the top-level
// windows, and one level below them, where a reparenting window manager puts its clients.
std::vector<Window> candidates(Display* display)
{
    const Window root = DefaultRootWindow(display);
    std::vector<Window> windows =
        X11Properties::longs(display, root, "_NET_CLIENT_LIST", XA_WINDOW);
    std::vector<Window> topLevel;
    addChildren(display, root, topLevel);
    for (const Window window : topLevel) {
        windows.push_back(window);
        addChildren(display, window, windows);
    }
    std::sort(windows.begin(), windows.end());
    windows.erase(std::unique(windows.begin(), windows.end()), windows.end());
    return windows;
}

bool isMapped(Display* display, Window window)
{
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state != IsUnmapped;
}

bool isDock(Display* display, Window window, Atom dock)
{
    const auto types = X11Properties::longs(display, window, "_NET_WM_WINDOW_TYPE", XA_ATOM);
    return dock != None && std::find(types.begin(), types.end(), dock) != types.end();
}

Atom dockAtom(Display* display)
{
    return X11Properties::existingAtom(display, "_NET_WM_WINDOW_TYPE_DOCK");
}

// The mark a dock carries while the station keeps it hidden: only a window that carries it is
// ever mapped again by a station, its guardian or its next start, whatever a record names.
constexpr const char* HiddenMark = "_ORIN_ZK_HIDDEN";

bool isMarked(Display* display, Window window)
{
    return !X11Properties::longs(display, window, HiddenMark, XA_CARDINAL).empty();
}

void mark(Display* display, Window window)
{
    const long one = 1;
    XChangeProperty(display, window, XInternAtom(display, HiddenMark, False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&one), 1);
}

// What the panel reserves of the screen's edges (_NET_WM_STRUT_PARTIAL, or the older
// _NET_WM_STRUT): left, right, top, bottom first.
ScreenEdges strutOf(Display* display, Window window)
{
    std::vector<unsigned long> strut =
        X11Properties::longs(display, window, "_NET_WM_STRUT_PARTIAL", XA_CARDINAL);
    if (strut.size() < 4)
        strut = X11Properties::longs(display, window, "_NET_WM_STRUT", XA_CARDINAL);
    if (strut.size() < 4)
        return {};
    const auto edge = [&](std::size_t i) { return static_cast<long>(strut[i]); };
    return {edge(0), edge(1), edge(2), edge(3)};
}

// What the window manager keeps of the screen for panels on the current desktop; nothing
// without a window manager that says (_NET_WORKAREA).
ScreenEdges workAreaEdges(Display* display)
{
    const Window root = DefaultRootWindow(display);
    const std::vector<unsigned long> areas =
        X11Properties::longs(display, root, "_NET_WORKAREA", XA_CARDINAL);
    const std::vector<unsigned long> current =
        X11Properties::longs(display, root, "_NET_CURRENT_DESKTOP", XA_CARDINAL);
    const std::size_t first = 4 * (current.empty() ? 0 : current.front());
    if (areas.size() < first + 4)
        return {};
    const auto value = [&](std::size_t i) { return static_cast<int>(areas[first + i]); };
    const int screen = DefaultScreen(display);
    return ScreenEdges::outside(
        QRect(value(0), value(1), value(2), value(3)),
        QRect(0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)));
}

} // namespace

std::vector<unsigned long> X11Taskbar::mappedDocks() const
{
    std::vector<unsigned long> docks;
    const Atom dock = dockAtom(m_display);
    for (const Window window : candidates(m_display)) {
        if (isDock(m_display, window, dock) && isMapped(m_display, window))
            docks.push_back(window);
    }
    return docks;
}

bool X11Taskbar::hide()
{
    // Windows may vanish while we look at them; their errors are dropped.
    X11ErrorTrap trap(m_display);
    const Atom dock = dockAtom(m_display);
    std::vector<unsigned long> found = m_kept.leftHidden();
    // Only what is still an unmapped dock that a station hid: the earlier station's ids may
    // name other windows now, and a record may name what no station hid.
    std::erase_if(found, [&](Window window) {
        return !isDock(m_display, window, dock) || isMapped(m_display, window) ||
               !isMarked(m_display, window);
    });
    const std::vector<unsigned long> mapped = mappedDocks();
    found.insert(found.end(), mapped.begin(), mapped.end());
    for (const Window window : found) {
        if (std::find(m_hidden.begin(), m_hidden.end(), window) == m_hidden.end())
            m_hidden.push_back(window);
    }
    // Kept before they go, so that whatever happens next they come back.
    if (!m_hidden.empty())
        m_kept.note(m_hidden);
    ScreenEdges reserved;
    for (const Window window : mapped) {
        reserved |= strutOf(m_display, window);
        mark(m_display, window);
        XUnmapWindow(m_display, window);
    }
    // Room the window manager keeps beyond what the docks going now reserved belongs to a panel
    // the station could not hide: one that is no dock window (a desktop shell's own bar).
    return !workAreaEdges(m_display).widerThan(reserved);
}

void X11Taskbar::show()
{
    mapDocks(m_display, m_hidden);
    if (!m_hidden.empty())
        m_kept.note({});
    m_hidden.clear();
}

void X11Taskbar::mapDocks(Display* display, const std::vector<unsigned long>& windows)
{
    X11ErrorTrap trap(display);
    const Atom dock = dockAtom(display);
    for (const Window window : windows) {
        if (isDock(display, window, dock) && isMarked(display, window)) {
            XDeleteProperty(display, window, XInternAtom(display, HiddenMark, False));
            XMapWindow(display, window);
        }
    }
    XSync(display, False);
}
