/*
 * Swaps Xlib's process-wide error handler for one that sets a flag, kept in file-level variables
 * that all traps share.
 */
#include "X11ErrorTrap.h"

#include <X11/Xlib.h>

namespace {

using Handler = int (*)(Display*, XErrorEvent*);

bool errorSeen = false;
Handler previousHandler = nullptr;

int noteError(Display*, XErrorEvent*)
{
    errorSeen = true;
    return 0;
}

} // namespace

X11ErrorTrap::X11ErrorTrap(Display* display) : m_display(display)
{
    XSync(m_display, False);
    errorSeen = false;
    previousHandler = XSetErrorHandler(noteError);
}

X11ErrorTrap::~X11ErrorTrap()
{
    // Errors still on their way must arrive before the old handler is back.
    XSync(m_display, False);
    XSetErrorHandler(previousHandler);
}

bool X11ErrorTrap::failed()
{
    XSync(m_display, False);
    return errorSeen;
}
