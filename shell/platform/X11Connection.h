#pragma once

#include <QString>
#include <memory>

// Xlib's display type, declared here so that Xlib's macros stay out of every header.
typedef struct _XDisplay Display;

// The platform layer's own connection to the X server, beside Qt's.
class X11Connection final
{
public:
    // Connects to the display named, or to $DISPLAY; null when there is no X server there.
    static std::unique_ptr<X11Connection> open(const QString& displayName = {});
    ~X11Connection();

    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    Display* display() const { return m_display; }
    // The display's name as Xlib has it, ":0" say.
    QString name() const;

private:
    explicit X11Connection(Display* display) : m_display(display) {}

    Display* m_display;
};
