#pragma once

#include "FrameWatch.h"

struct xcb_connection_t;

// On X11: an input's time from the X server's time stamp, which is CLOCK_MONOTONIC in
// milliseconds (InputTime::fromMonotonicMs), and a frame on the display once the server has
// processed it: a round trip on Qt's own connection, behind the frame's requests, whose answer
// the waiting thread takes.
class X11DisplayTiming final : public FrameWatch
{
public:
    // Null where Qt's connection to the X server cannot be had.
    static std::unique_ptr<X11DisplayTiming> create(QWidget* window, const Clock& clock);

    X11DisplayTiming(QWidget* window, const Clock& clock, xcb_connection_t* connection);

    std::optional<qint64> inputTime(quint64 stamp) override;

private:
    std::function<void()> afterSent() override;

    xcb_connection_t* m_connection;
};
