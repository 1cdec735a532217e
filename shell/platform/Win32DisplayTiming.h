#pragma once

#include "FrameWatch.h"

// On Windows: an input's time from its message time, GetTickCount's milliseconds read against
// the tick count at the handling (InputTime::fromTickCount), and a frame on the display once
// the paint's copy to the screen has returned and, where the desktop composes its windows, once
// the compositor has presented it (the waiting thread waits for that).
class Win32DisplayTiming final : public FrameWatch
{
public:
    Win32DisplayTiming(QWidget* window, const Clock& clock);

    std::optional<qint64> inputTime(quint64 stamp) override;

private:
    std::function<void()> afterSent() override;

    qint64 m_tickMs;
};
