/*
 * Turns XDamage and root-window notices into Events on one X connection, and sends keys and focus
 * changes over it. Events are read in next() alone; waitQuiet() and drain() go through it, so the
 * table of damage handles follows windows as they come and go. An event read while waiting or
 * draining is used up and does not reach a later next(). Xlib buffers requests, so the methods
 * that send something flush it themselves.
 */
#include "XClient.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <cstdio>
#include <map>
#include <poll.h>

namespace {

// A window may go between two requests (a menu closing, the program ending): that is no fault
// of the bench, and must not end it as Xlib's default handler would.
int ignoreError(Display*, XErrorEvent*)
{
    return 0;
}

} // namespace

struct XClient::Private
{
    Display* display = nullptr;
    int damageEventBase = 0;
    // Keyed by window id. An entry is a handle still to be destroyed here, unless the window's
    // DestroyNotify removes it first.
    std::map<unsigned long, Damage> damages;
};

bool XClient::Rect::intersects(const Rect& other) const
{
    // The edges are half-open, so rectangles that merely touch do not intersect: with x 0 and
    // width 10 against x 10, the test 10 < 10 fails.
    return x < other.x + other.width && other.x < x + width && y < other.y + other.height &&
           other.y < y + height;
}

XClient::XClient(std::unique_ptr<Private> p) : d(std::move(p)) {}

std::unique_ptr<XClient> XClient::open(const char* displayName)
{
    // Xlib keeps one error handler for the whole process, so this also replaces the one used by
    // any other connection in it.
    XSetErrorHandler(ignoreError);
    auto p = std::make_unique<Private>();
    p->display = XOpenDisplay(displayName);
    if (!p->display) {
        std::fprintf(stderr, "bench: cannot open the X display %s\n",
                     displayName ? displayName : "(DISPLAY)");
        return nullptr;
    }
    int error = 0, major = 0, minor = 0, event = 0;
    // Extension event numbers are assigned by the server, so the damage base is kept for next() to
    // recognise its events; the other results are not used.
    if (!XDamageQueryExtension(p->display, &p->damageEventBase, &error) ||
        !XTestQueryExtension(p->display, &event, &error, &major, &minor)) {
        std::fprintf(stderr, "bench: the X server lacks DAMAGE or XTEST\n");
        XCloseDisplay(p->display);
        return nullptr;
    }
    XDamageQueryVersion(p->display, &major, &minor);
    return std::unique_ptr<XClient>(new XClient(std::move(p)));
}

XClient::~XClient()
{
    for (const auto& [window, damage] : d->damages)
        XDamageDestroy(d->display, damage);
    XCloseDisplay(d->display);
}

void XClient::watchTopLevels()
{
    // This mask covers direct children of the root only. It also brings the DestroyNotify by which
    // next() drops stale handles.
    XSelectInput(d->display, DefaultRootWindow(d->display), SubstructureNotifyMask);
    XFlush(d->display);
}

void XClient::watchDamage(unsigned long window)
{
    // A second handle would overwrite the first in the map, which could then no longer be
    // destroyed, and each drawing would be reported twice.
    if (d->damages.count(window))
        return;
    // Raw rectangles keep coming without the damage being subtracted after each one; the other
    // report levels fall silent until that is done.
    d->damages[window] = XDamageCreate(d->display, window, XDamageReportRawRectangles);
    XFlush(d->display);
}

void XClient::forgetDamage(unsigned long window)
{
    const auto found = d->damages.find(window);
    if (found == d->damages.end())
        return;
    // The window may already be gone and its damage with it; ignoreError swallows the error this
    // request then causes.
    XDamageDestroy(d->display, found->second);
    d->damages.erase(found);
    XFlush(d->display);
}

std::optional<XClient::Event> XClient::next(BenchClock::time_point deadline)
{
    // Pending events are handed out before the deadline is looked at, so even a deadline already
    // past yields what has arrived.
    while (!XPending(d->display)) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - BenchClock::now());
        if (left.count() < 0)
            return std::nullopt;
        pollfd wait{ConnectionNumber(d->display), POLLIN, 0};
        // The cast above cuts off fractions: with 0.4 ms left it gives 0, and poll would return at
        // once and spin. The extra millisecond prevents that, at the price of overrunning the
        // deadline slightly.
        poll(&wait, 1, int(left.count()) + 1);
    }
    XEvent raw;
    XNextEvent(d->display, &raw);
    Event event;
    // The time of reading, not the server's timestamp, so it compares directly with deadlines and
    // send times on BenchClock. An event left in the queue gets a later time than its arrival.
    event.at = BenchClock::now();
    if (raw.type == d->damageEventBase + XDamageNotify) {
        const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(raw);
        event.kind = Event::Kind::Damaged;
        event.window = damage.drawable;
        event.area = {damage.area.x, damage.area.y, damage.area.width, damage.area.height};
        event.windowWidth = damage.geometry.width;
        event.windowHeight = damage.geometry.height;
    } else if (raw.type == CreateNotify) {
        event.kind = Event::Kind::Created;
        event.window = raw.xcreatewindow.window;
        event.windowWidth = raw.xcreatewindow.width;
        event.windowHeight = raw.xcreatewindow.height;
        // Asked for as soon as the creation is known, to catch the window's first drawing.
        watchDamage(event.window);
    } else if (raw.type == MapNotify) {
        event.kind = Event::Kind::Mapped;
        event.window = raw.xmap.window;
    } else if (raw.type == DestroyNotify) {
        d->damages.erase(raw.xdestroywindow.window); // the server freed its damage with it
    }
    // Unrecognised events and DestroyNotify come back as Other, so an empty result can only mean
    // the deadline.
    return event;
}

bool XClient::waitQuiet(std::chrono::milliseconds quiet, BenchClock::time_point deadline)
{
    auto calmUntil = BenchClock::now() + quiet;
    while (BenchClock::now() < deadline) {
        const std::optional<Event> event = next(std::min(calmUntil, deadline));
        if (!event)
            return BenchClock::now() >= calmUntil;
        // Only drawing restarts the wait; windows being created or mapped do not. With a quiet of
        // 60 ms, drawing at 40 ms moves the end from 60 to 100.
        if (event->kind == Event::Kind::Damaged)
            calmUntil = event->at + quiet;
    }
    return false;
}

void XClient::drain()
{
    // Through next(), so that windows gone meanwhile are forgotten.
    XSync(d->display, False);
    // XSync has brought in the events of everything the server handled so far. Since one is
    // pending at each call, next() returns without waiting.
    while (XPending(d->display))
        next(BenchClock::now());
}

bool XClient::tap(const std::string& key, const std::string& modifier)
{
    // Zero is no valid X keycode, so it stands for both an unknown name and a keysym that no key
    // on the current keyboard yields.
    const auto keycode = [this](const std::string& name) -> unsigned {
        const KeySym sym = XStringToKeysym(name.c_str());
        return sym == NoSymbol ? 0 : XKeysymToKeycode(d->display, sym);
    };
    const unsigned code = keycode(key);
    const unsigned held = modifier.empty() ? 0 : keycode(modifier);
    if (code == 0 || (!modifier.empty() && held == 0)) {
        std::fprintf(stderr, "bench: no key for %s\n", key.c_str());
        return false;
    }
    // The modifier goes down first and up last, so that it is held for both the press and the
    // release of the key.
    if (held)
        XTestFakeKeyEvent(d->display, held, True, CurrentTime);
    XTestFakeKeyEvent(d->display, code, True, CurrentTime);
    XTestFakeKeyEvent(d->display, code, False, CurrentTime);
    if (held)
        XTestFakeKeyEvent(d->display, held, False, CurrentTime);
    XFlush(d->display);
    return true;
}

void XClient::focus(unsigned long window)
{
    // The window must be viewable by now: the server refuses the request otherwise, and
    // ignoreError hides that.
    XSetInputFocus(d->display, window, RevertToPointerRoot, CurrentTime);
    XFlush(d->display);
}
