#include "X11Pointer.h"

#include "X11ErrorTrap.h"

#include <QGuiApplication>
#include <QScreen>
#include <X11/Xlib.h>

void X11Pointer::moveMouseTo(std::uint16_t x, std::uint16_t y)
{
    // With several monitors the primary one need not start at the root's corner. Qt keeps a
    // screen's top-left in device pixels, so it adds straight to the root coordinates.
    QPoint origin;
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        origin = primary->geometry().topLeft();
    X11ErrorTrap trap(m_display);
    XWarpPointer(m_display, None, DefaultRootWindow(m_display), 0, 0, 0, 0, origin.x() + x,
                 origin.y() + y);
}
