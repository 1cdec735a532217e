#include "X11Taskbar.h"

#include "HiddenPanels.h"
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

void X11Taskbar::hide()
{
    // Windows may vanish while we look at them; their errors are dropped.
    X11ErrorTrap trap(m_display);
    const Atom dock = dockAtom(m_display);
    std::vector<unsigned long> found = m_kept.leftHidden();
    // Only what is still an unmapped dock: the earlier station's ids may name other windows now.
    std::erase_if(found, [&](Window window) {
        return !isDock(m_display, window, dock) || isMapped(m_display, window);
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
    for (const Window window : mapped)
        XUnmapWindow(m_display, window);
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
        if (isDock(display, window, dock))
            XMapWindow(display, window);
    }
    XSync(display, False);
}
