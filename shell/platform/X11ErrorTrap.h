#pragma once

#include "X11Connection.h"

// Catches the X errors of a stretch of requests instead of letting Xlib end the program: a
// window found a moment ago may be gone by the time it is unmapped. Traps do not nest.
class X11ErrorTrap final
{
public:
    explicit X11ErrorTrap(Display* display);
    ~X11ErrorTrap();

    X11ErrorTrap(const X11ErrorTrap&) = delete;
    X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

    // Waits for the server to answer everything sent so far; true if any of it failed.
    bool failed();

private:
    Display* m_display;
};
