#include "Win32DisplayTiming.h"

#include "Clock.h"
#include "InputTime.h"
#include "Win32Calls.h"

Win32DisplayTiming::Win32DisplayTiming(QWidget* window, const Clock& clock)
    : FrameWatch(window, clock), m_tickMs(Win32::timerTickMs())
{
}

std::optional<qint64> Win32DisplayTiming::inputTime(quint64 stamp)
{
    const qint64 handled = clock().monotonicNs();
    const std::optional<InputSpan> span = InputTime::fromTickCount(
        static_cast<quint32>(stamp), Win32::tickCount(), m_tickMs, handled);
    if (!span)
        return std::nullopt;
    return InputTime::estimate(span, handled);
}

std::function<void()> Win32DisplayTiming::afterSent()
{
    if (!Win32::desktopComposes())
        return {};
    return [] { Win32::waitForComposition(); };
}
