#include "XDesktop.h"

#include <QList>
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// Windows of the station come and go while the test looks at them; a vanished one reads as
// unmapped and without a type instead of ending the test program.
int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

// Hands the value of a window property (its items and their number) to `use`, if it has one.
template <typename Use>
void readProperty(Display* display, Window window, Atom property, Atom type, Use use)
{
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, 1024, False, type, &actualType, &format,
                           &count, &after, &data) == Success &&
        data) {
        use(data, count);
        XFree(data);
    }
}

} // namespace

XDesktop::~XDesktop()
{
    if (m_display)
        XCloseDisplay(m_display);
}

bool XDesktop::open(const QByteArray& displayName)
{
    m_display = XOpenDisplay(displayName.constData());
    if (!m_display)
        return false;
    XSetErrorHandler(ignoreErrors);
    return true;
}

XDesktop::Window XDesktop::makeDock()
{
    const int screen = DefaultScreen(m_display);
    const int width = DisplayWidth(m_display, screen);
    const int height = DisplayHeight(m_display, screen);
    const Window dock =
        XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, height - 30,
                            static_cast<unsigned>(width), 30, 0, 0, BlackPixel(m_display, screen));
    const Atom type = XInternAtom(m_display, "_NET_WM_WINDOW_TYPE", False);
    const Atom dockType = XInternAtom(m_display, "_NET_WM_WINDOW_TYPE_DOCK", False);
    XChangeProperty(m_display, dock, type, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&dockType), 1);
    XMapWindow(m_display, dock);
    XSync(m_display, False);
    return dock;
}

bool XDesktop::isMapped(Window window) const
{
    XWindowAttributes attributes{};
    return XGetWindowAttributes(m_display, window, &attributes) &&
           attributes.map_state != IsUnmapped;
}

QByteArray XDesktop::layouts() const
{
    // _XKB_RULES_NAMES: rules, model, layouts, variants, options, each ended by a NUL.
    const Atom names = XInternAtom(m_display, "_XKB_RULES_NAMES", True);
    if (names == None)
        return {};
    QByteArray value;
    readProperty(m_display, DefaultRootWindow(m_display), names, XA_STRING,
                 [&](const unsigned char* data, unsigned long count) {
                     value = QByteArray(reinterpret_cast<const char*>(data),
                                        static_cast<qsizetype>(count));
                 });
    return value.split('\0').value(2);
}

int XDesktop::lockedGroup() const
{
    XkbStateRec state{};
    XkbGetState(m_display, XkbUseCoreKbd, &state);
    return state.locked_group;
}

void XDesktop::lockGroup(int group)
{
    XkbLockGroup(m_display, XkbUseCoreKbd, static_cast<unsigned>(group));
    XSync(m_display, False);
}

QList<XDesktop::Window> XDesktop::popupsOf(Window owner) const
{
    QList<Window> popups;
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count))
        return popups;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes{};
        Window transientFor = None;
        if (XGetWindowAttributes(m_display, children[i], &attributes) &&
            attributes.override_redirect && attributes.map_state == IsViewable &&
            XGetTransientForHint(m_display, children[i], &transientFor) && transientFor == owner)
            popups << children[i];
    }
    if (children)
        XFree(children);
    return popups;
}

QByteArray XDesktop::windowType(Window window) const
{
    const Atom property = XInternAtom(m_display, "_NET_WM_WINDOW_TYPE", False);
    QByteArray name;
    readProperty(
        m_display, window, property, XA_ATOM, [&](const unsigned char* data, unsigned long count) {
            if (count == 0)
                return;
            if (char* atomName = XGetAtomName(m_display, reinterpret_cast<const Atom*>(data)[0])) {
                name = atomName;
                XFree(atomName);
            }
        });
    return name;
}

void XDesktop::requestClose(Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(m_display, window, False, NoEventMask, &event);
    XSync(m_display, False);
}
