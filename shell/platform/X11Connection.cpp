/*
 * Wraps one Xlib connection that lives as long as its object; a pointer taken from display() is
 * dead after that.
 */
#include "X11Connection.h"

#include <X11/Xlib.h>

std::unique_ptr<X11Connection> X11Connection::open(const QString& displayName)
{
    const QByteArray name = displayName.toLocal8Bit();
    Display* display = XOpenDisplay(displayName.isEmpty() ? nullptr : name.constData());
    if (!display)
        return nullptr;
    // std::make_unique cannot reach the private constructor.
    return std::unique_ptr<X11Connection>(new X11Connection(display));
}

QString X11Connection::name() const
{
    return QString::fromLocal8Bit(DisplayString(m_display));
}

X11Connection::~X11Connection()
{
    XCloseDisplay(m_display);
}
