#include "X11Taskbar.h"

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

} // namespace

std::vector<unsigned long> X11Taskbar::mappedDocks() const
{
    std::vector<unsigned long> docks;
    const Atom dock = X11Properties::existingAtom(m_display, "_NET_WM_WINDOW_TYPE_DOCK");
    if (dock == None)
        return docks;
    for (const Window window : candidates(m_display)) {
        const auto types = X11Properties::longs(m_display, window, "_NET_WM_WINDOW_TYPE", XA_ATOM);
        if (std::find(types.begin(), types.end(), dock) != types.end() &&
            isMapped(m_display, window))
            docks.push_back(window);
    }
    return docks;
}

void X11Taskbar::hide()
{
    // Windows may vanish while we look at them; their errors are dropped.
    X11ErrorTrap trap(m_display);
    for (const Window window : mappedDocks()) {
        XUnmapWindow(m_display, window);
        if (std::find(m_hidden.begin(), m_hidden.end(), window) == m_hidden.end())
            m_hidden.push_back(window);
    }
}

void X11Taskbar::show()
{
    X11ErrorTrap trap(m_display);
    for (const Window window : m_hidden)
        XMapWindow(m_display, window);
    m_hidden.clear();
}
