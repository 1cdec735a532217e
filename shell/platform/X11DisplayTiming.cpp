#include "X11DisplayTiming.h"

#include "Clock.h"
#include "InputTime.h"

#include <QGuiApplication>
#include <cstdlib>
#include <xcb/xcb.h>

std::unique_ptr<X11DisplayTiming> X11DisplayTiming::create(QWidget* window, const Clock& clock)
{
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return nullptr;
    return std::make_unique<X11DisplayTiming>(window, clock, connection);
}

X11DisplayTiming::X11DisplayTiming(QWidget* window, const Clock& clock,
                                   xcb_connection_t* connection)
    : FrameWatch(window, clock), m_connection(connection)
{
}

std::optional<qint64> X11DisplayTiming::inputTime(quint64 stamp)
{
    const qint64 handled = clock().monotonicNs();
    const std::optional<InputSpan> span =
        InputTime::fromMonotonicMs(static_cast<quint32>(stamp), handled);
    if (!span)
        return std::nullopt;
    return InputTime::estimate(span, handled);
}

std::function<void()> X11DisplayTiming::afterSent()
{
    // The server answers requests in order: once this one's answer is back, the frame's image
    // is in the server's screen. Any request with a reply does; this one is the cheapest.
    const xcb_get_input_focus_cookie_t cookie = xcb_get_input_focus(m_connection);
    xcb_flush(m_connection);
    xcb_connection_t* connection = m_connection;
    return [connection, cookie] {
        xcb_generic_error_t* error = nullptr;
        std::free(xcb_get_input_focus_reply(connection, cookie, &error));
        std::free(error);
    };
}
