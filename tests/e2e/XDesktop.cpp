#include "XDesktop.h"

#include <QList>
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <cstdint>
#include <initializer_list>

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
    // Reads at most 1024 32-bit units from the start of the property. A property of another type
    // than the one asked for still counts as Success, with a count of zero, so `use` has to look
    // at the count before it touches the data.
    if (XGetWindowProperty(display, window, property, 0, 1024, False, type, &actualType, &format,
                           &count, &after, &data) == Success &&
        data) {
        // The data is freed right after this call, so `use` must copy whatever it wants to keep.
        use(data, count);
        XFree(data);
    }
}

// The names of the atoms a window property of type ATOM holds.
QList<QByteArray> atomNames(Display* display, Window window, const char* property)
{
    QList<QByteArray> names;
    readProperty(display, window, XInternAtom(display, property, False), XA_ATOM,
                 [&](const unsigned char* data, unsigned long count) {
                     for (unsigned long i = 0; i < count; ++i) {
                         // Xlib hands over format 32 items as an array of C longs, eight bytes
                         // each on 64-bit Linux, not as 32-bit integers. Atom is an unsigned long,
                         // so indexing by it steps correctly.
                         const Atom atom = reinterpret_cast<const Atom*>(data)[i];
                         if (char* name = XGetAtomName(display, atom)) {
                             names << QByteArray(name);
                             XFree(name);
                         }
                     }
                 });
    return names;
}

// A client message of `type` about `window`, sent to `to` as a window manager expects it.
void sendClientMessage(Display* display, Window to, Window window, const char* type,
                       std::initializer_list<long> data, long mask)
{
    // Zeroed, so the data items a caller does not give go out as 0.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, type, False);
    // Format 32 leaves room for five longs in data.l, so `data` may hold no more than five values.
    event.xclient.format = 32;
    int i = 0;
    for (const long value : data)
        event.xclient.data.l[i++] = value;
    XSendEvent(display, to, False, mask, &event);
    // Without this the event could stay in Xlib's output buffer while the test waits for its
    // effect.
    XSync(display, False);
}

} // namespace

XDesktop::~XDesktop()
{
    // Null when open() was never called or failed; XCloseDisplay must not be given that. Closing
    // the connection also destroys the panels made through it, so they live no longer than this
    // object.
    if (m_display)
        XCloseDisplay(m_display);
}

bool XDesktop::open(const QByteArray& displayName)
{
    m_display = XOpenDisplay(displayName.constData());
    if (!m_display)
        return false;
    // The handler belongs to the whole process, not to this connection. With it in place, a call
    // on a vanished window returns its failure value, which the readers below check.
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
    // The type is set before the window is mapped, because a window manager reads it when it
    // starts to manage the window.
    const Atom type = XInternAtom(m_display, "_NET_WM_WINDOW_TYPE", False);
    const Atom dockType = XInternAtom(m_display, "_NET_WM_WINDOW_TYPE_DOCK", False);
    XChangeProperty(m_display, dock, type, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&dockType), 1);
    XMapWindow(m_display, dock);
    XSync(m_display, False);
    return dock;
}

XDesktop::Window XDesktop::makeReservingWindow(unsigned long colour)
{
    const int screen = DefaultScreen(m_display);
    const int width = DisplayWidth(m_display, screen);
    const int height = DisplayHeight(m_display, screen);
    constexpr int PanelHeight = 30;
    const Window panel =
        XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, height - PanelHeight,
                            static_cast<unsigned>(width), PanelHeight, 0, 0, colour);
    // left, right, top, bottom, then where along each edge.
    const long strut[12] = {0, 0, 0, PanelHeight, 0, 0, 0, 0, 0, 0, 0, width - 1};
    XChangeProperty(m_display, panel, XInternAtom(m_display, "_NET_WM_STRUT_PARTIAL", False),
                    XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(strut),
                    12);
    // Written straight into the property because the window is not mapped yet. Once a window is
    // managed, its state is changed by a message to the root window, as requestRestore() does.
    const Atom above = XInternAtom(m_display, "_NET_WM_STATE_ABOVE", False);
    XChangeProperty(m_display, panel, XInternAtom(m_display, "_NET_WM_STATE", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&above), 1);
    // No frame, as panels have none: MWM_HINTS_DECORATIONS, none of them.
    const Atom motif = XInternAtom(m_display, "_MOTIF_WM_HINTS", False);
    // The first value is the flags: 2 marks only the decorations field, the third, as given. Bit 1
    // is unset, so motifFunctions() would still report all functions (0x3f) for this panel.
    const long noDecorations[5] = {2, 0, 0, 0, 0};
    XChangeProperty(m_display, panel, motif, motif, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(noDecorations), 5);
    XSizeHints place{};
    // Marks the place and size as the user's own choice, which window managers respect instead of
    // placing the window themselves.
    place.flags = USPosition | USSize;
    place.x = 0;
    place.y = height - PanelHeight;
    place.width = width;
    place.height = PanelHeight;
    XSetWMNormalHints(m_display, panel, &place);
    XMapWindow(m_display, panel);
    XSync(m_display, False);
    return panel;
}

XDesktop::Window XDesktop::makeNormalWindow(const QByteArray& title)
{
    const int screen = DefaultScreen(m_display);
    const Window window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 100, 100,
                                              400, 300, 0, 0, WhitePixel(m_display, screen));
    XStoreName(m_display, window, title.constData());
    XMapWindow(m_display, window);
    XSync(m_display, False);
    return window;
}

void XDesktop::unmap(Window window)
{
    XUnmapWindow(m_display, window);
    XSync(m_display, False);
}

XDesktop::Window XDesktop::activeWindow() const
{
    Window active = 0;
    readProperty(m_display, DefaultRootWindow(m_display),
                 XInternAtom(m_display, "_NET_ACTIVE_WINDOW", False), XA_WINDOW,
                 [&](const unsigned char* data, unsigned long count) {
                     if (count > 0)
                         active = reinterpret_cast<const Window*>(data)[0];
                 });
    return active;
}

long long XDesktop::desktopOf(Window window) const
{
    long long desktop = -1;
    readProperty(m_display, window, XInternAtom(m_display, "_NET_WM_DESKTOP", False), XA_CARDINAL,
                 [&](const unsigned char* data, unsigned long count) {
                     // Xlib hands 32-bit items as longs, sign-extended.
                     if (count > 0)
                         desktop = static_cast<std::uint32_t>(
                             reinterpret_cast<const unsigned long*>(data)[0]);
                 });
    return desktop;
}

bool XDesktop::isOnScreen(Window window) const
{
    // Viewable: the window and every window it is in (a window manager's frame) mapped.
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(m_display, window, &attributes) || attributes.map_state != IsViewable)
        return false;
    return !windowState(window).contains("_NET_WM_STATE_HIDDEN");
}

// Empty when no window manager publishes a client list. A window counts only if dock is the first
// of its types, as windowType() looks no further.
QList<XDesktop::Window> XDesktop::managedDocks() const
{
    QList<Window> docks;
    readProperty(m_display, DefaultRootWindow(m_display),
                 XInternAtom(m_display, "_NET_CLIENT_LIST", False), XA_WINDOW,
                 [&](const unsigned char* data, unsigned long count) {
                     for (unsigned long i = 0; i < count; ++i) {
                         const Window window = reinterpret_cast<const Window*>(data)[i];
                         if (windowType(window) == "_NET_WM_WINDOW_TYPE_DOCK")
                             docks << window;
                     }
                 });
    return docks;
}

bool XDesktop::isMapped(Window window) const
{
    // A window that is mapped inside an unmapped parent (IsUnviewable) counts as mapped here;
    // popupsOf() is stricter and wants IsViewable.
    XWindowAttributes attributes{};
    return XGetWindowAttributes(m_display, window, &attributes) &&
           attributes.map_state != IsUnmapped;
}

void XDesktop::pressKeys(const QList<QByteArray>& keys)
{
    const KeyCode shift = XKeysymToKeycode(m_display, XK_Shift_L);
    for (const QByteArray& key : keys) {
        const bool shifted = key.startsWith("shift+");
        const QByteArray name = shifted ? key.mid(6) : key;
        // The keycode of the keysym in the first group, whatever group is active.
        const KeyCode code = XKeysymToKeycode(m_display, XStringToKeysym(name.constData()));
        if (shifted)
            XTestFakeKeyEvent(m_display, shift, True, CurrentTime);
        XTestFakeKeyEvent(m_display, code, True, CurrentTime);
        XTestFakeKeyEvent(m_display, code, False, CurrentTime);
        if (shifted)
            XTestFakeKeyEvent(m_display, shift, False, CurrentTime);
        XSync(m_display, False);
    }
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
    // "evdev\0pc105\0us,ru\0\0\0" splits so that item 2 is "us,ru". With fewer parts value(2)
    // gives an empty array rather than failing.
    return value.split('\0').value(2);
}

int XDesktop::lockedGroup() const
{
    XkbStateRec state{};
    XkbGetState(m_display, XkbUseCoreKbd, &state);
    // Counted from zero: with the layouts "us,ru", 1 is ru. This is the locked group alone,
    // without a group that is merely latched or held by a key.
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
    // Only direct children of the root are looked at. That is enough for override-redirect
    // windows, since a window manager does not put them into frames.
    if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count))
        return popups;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes{};
        Window transientFor = None;
        // The attributes are fetched first because the tests after them read them; a window that
        // vanished since the query fails here and is skipped. The owner must match directly, so a
        // submenu that names its parent menu as owner is not listed.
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
    return atomNames(m_display, window, "_NET_WM_WINDOW_TYPE").value(0);
}

void XDesktop::requestClose(Window window)
{
    // With an empty event mask the server delivers the event to the client that created the
    // window. It only asks: the client may refuse or show a question first.
    sendClientMessage(
        m_display, window, window, "WM_PROTOCOLS",
        {static_cast<long>(XInternAtom(m_display, "WM_DELETE_WINDOW", False)), CurrentTime},
        NoEventMask);
}

QList<QByteArray> XDesktop::windowState(Window window) const
{
    return atomNames(m_display, window, "_NET_WM_STATE");
}

bool XDesktop::isMaximised(Window window) const
{
    // One read serves both tests, so they judge the same moment. A window maximised in one
    // direction only is not maximised here.
    const QList<QByteArray> state = windowState(window);
    return state.contains("_NET_WM_STATE_MAXIMIZED_VERT") &&
           state.contains("_NET_WM_STATE_MAXIMIZED_HORZ");
}

QRect XDesktop::clientArea(Window window) const
{
    Window root = None;
    int x = 0;
    int y = 0;
    unsigned int width = 0;
    unsigned int height = 0;
    unsigned int border = 0;
    unsigned int depth = 0;
    if (!XGetGeometry(m_display, window, &root, &x, &y, &width, &height, &border, &depth))
        return QRect();
    Window child = None;
    // XGetGeometry gives a position relative to the parent, which is the frame once a window
    // manager has wrapped the window. Translating the window's own corner (0, 0) to the root
    // replaces x and y with screen coordinates.
    XTranslateCoordinates(m_display, window, root, 0, 0, &x, &y, &child);
    return QRect(x, y, static_cast<int>(width), static_cast<int>(height));
}

QRect XDesktop::frameArea(Window window) const
{
    const Atom property = XInternAtom(m_display, "_NET_FRAME_EXTENTS", False);
    // Stays at zeros when the window has no such property, and the result is then the client area
    // itself.
    long extents[4] = {0, 0, 0, 0}; // left, right, top, bottom
    readProperty(m_display, window, property, XA_CARDINAL,
                 [&](const unsigned char* data, unsigned long count) {
                     for (unsigned long i = 0; i < count && i < 4; ++i)
                         extents[i] = reinterpret_cast<const long*>(data)[i];
                 });
    // The extents come as left, right, top, bottom, but adjusted() takes left, top, right, bottom,
    // hence the indices 0, 2, 1, 3. A client area of 800x600 at (10, 40) with extents 2, 2, 24, 2
    // gives 804x626 at (8, 16).
    return clientArea(window).adjusted(-int(extents[0]), -int(extents[2]), int(extents[1]),
                                       int(extents[3]));
}

bool XDesktop::hasWindowManager() const
{
    const Atom check = XInternAtom(m_display, "_NET_SUPPORTING_WM_CHECK", False);
    bool found = false;
    // Tests the count, not just that the callback ran, since it also runs with no items when the
    // type differs.
    readProperty(m_display, DefaultRootWindow(m_display), check, XA_WINDOW,
                 [&](const unsigned char*, unsigned long count) { found = count > 0; });
    return found;
}

QRect XDesktop::workArea() const
{
    QRect area;
    readProperty(
        m_display, DefaultRootWindow(m_display), XInternAtom(m_display, "_NET_WORKAREA", False),
        XA_CARDINAL, [&](const unsigned char* data, unsigned long count) {
            const long* values = reinterpret_cast<const long*>(data);
            // The property holds four values for each desktop; the first four belong to the first
            // one.
            if (count >= 4)
                area = QRect(int(values[0]), int(values[1]), int(values[2]), int(values[3]));
        });
    return area;
}

QList<QByteArray> XDesktop::allowedActions(Window window) const
{
    return atomNames(m_display, window, "_NET_WM_ALLOWED_ACTIONS");
}

unsigned long XDesktop::motifFunctions(Window window) const
{
    constexpr unsigned long FunctionsGiven = 1;
    constexpr unsigned long AllFunctions = 0x3f;
    const Atom hints = XInternAtom(m_display, "_MOTIF_WM_HINTS", False);
    unsigned long functions = AllFunctions;
    readProperty(m_display, window, hints, hints,
                 [&](const unsigned char* data, unsigned long count) {
                     const unsigned long* values = reinterpret_cast<const unsigned long*>(data);
                     // The functions field means something only when its flag bit is set;
                     // otherwise the window has not spoken and the default stays.
                     if (count >= 2 && (values[0] & FunctionsGiven))
                         functions = values[1];
                 });
    return functions;
}

unsigned long XDesktop::pixel(QPoint at) const
{
    XImage* image = XGetImage(m_display, DefaultRootWindow(m_display), at.x(), at.y(), 1, 1,
                              AllPlanes, ZPixmap);
    if (!image)
        return 0;
    // Drops whatever lies above the 24 colour bits. A failed read returns 0 as well, which a
    // caller cannot tell from black.
    const unsigned long value = XGetPixel(image, 0, 0) & 0xffffff;
    XDestroyImage(image);
    return value;
}

void XDesktop::requestRestore(Window window)
{
    const auto atom = [this](const char* name) {
        return static_cast<long>(XInternAtom(m_display, name, False));
    };
    // Remove both maximised states, as asked by the user (source 2).
    sendClientMessage(
        m_display, DefaultRootWindow(m_display), window, "_NET_WM_STATE",
        {0, atom("_NET_WM_STATE_MAXIMIZED_VERT"), atom("_NET_WM_STATE_MAXIMIZED_HORZ"), 2},
        SubstructureRedirectMask | SubstructureNotifyMask);
}

void XDesktop::requestGeometry(Window window, const QRect& geometry)
{
    // For a managed window the server redirects this to the window manager, which may grant
    // another geometry. Width and height must be above zero, or the server rejects the request.
    XMoveResizeWindow(m_display, window, geometry.x(), geometry.y(),
                      static_cast<unsigned>(geometry.width()),
                      static_cast<unsigned>(geometry.height()));
    XSync(m_display, False);
}

void XDesktop::requestLeaveFullScreen(Window window)
{
    // Same form as in requestRestore(); the third value is 0 because there is no second state to
    // remove.
    sendClientMessage(
        m_display, DefaultRootWindow(m_display), window, "_NET_WM_STATE",
        {0, static_cast<long>(XInternAtom(m_display, "_NET_WM_STATE_FULLSCREEN", False)), 0, 2},
        SubstructureRedirectMask | SubstructureNotifyMask);
}

void XDesktop::requestMinimise(Window window)
{
    XIconifyWindow(m_display, window, DefaultScreen(m_display));
    XSync(m_display, False);
}

QImage XDesktop::grabScreen() const
{
    const Window root = DefaultRootWindow(m_display);
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(m_display, root, &attributes))
        return {};
    XImage* image = XGetImage(m_display, root, 0, 0, unsigned(attributes.width),
                              unsigned(attributes.height), AllPlanes, ZPixmap);
    if (!image)
        return {};
    QImage screen;
    // The server's 24-bit screens: 32 bits a pixel, 0xRRGGBB, as Qt's RGB32.
    if (image->bits_per_pixel == 32)
        screen = QImage(reinterpret_cast<const uchar*>(image->data), image->width, image->height,
                        image->bytes_per_line, QImage::Format_RGB32)
                     .copy();
    XDestroyImage(image);
    return screen;
}
