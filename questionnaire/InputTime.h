#pragma once

#include <QtGlobal>
#include <optional>

// What gave an answer or a Continue.
enum class InputDevice
{
    Unknown, // not told (an event a test or the shell sends, an older journal)
    Key,
    Mouse,
};

// An input as the step machine takes it: when it happened on the station's monotonic clock (ns;
// none: when it is handled), and what gave it.
struct InputMoment
{
    std::optional<qint64> atNs;
    InputDevice device = InputDevice::Unknown;
};

// When an input event happened on the station's monotonic clock (Clock::monotonicNs), as far as
// the event's own time stamp tells: not before `earliestNs`, not after `latestNs`.
struct InputSpan
{
    qint64 earliestNs = 0;
    qint64 latestNs = 0;

    bool operator==(const InputSpan&) const = default;
};

// An input event's time from its own stamp rather than from when the station got round to it:
// a key pressed while the station draws a frame waits in the queue, and the handling time would
// count that wait into the response. A stamp that does not fit the station's clock (an X server
// on another machine, a clock of its own) gives no span, and the handling time stands.
namespace InputTime {

// An event is never older than this when handled; an older stamp is from another clock.
inline constexpr qint64 MaxAgeMs = 60'000;

// An X server's time: CLOCK_MONOTONIC in whole milliseconds, in 32 bits (it wraps after 49
// days), the clock the station reads. The event happened within the stamp's millisecond, and no
// later than its handling.
std::optional<InputSpan> fromMonotonicMs(quint32 stampMs, qint64 handledNs);

// A Windows message time: GetTickCount's milliseconds, a clock of its own that moves on by
// `tickMs` at a time; `tickCountNow` is that clock read at the handling. The event's age on
// that clock is known to within a tick either way.
std::optional<InputSpan> fromTickCount(quint32 stampMs, quint32 tickCountNow, qint64 tickMs,
                                       qint64 handledNs);

// The time taken for the event: the middle of its span, so that the error is at most half the
// span, but no more than half a millisecond before the latest the span allows (a coarse tick's
// span reaches far back, and an event is mostly handled well within a millisecond when the
// station is not busy); the handling time where there is no span.
qint64 estimate(const std::optional<InputSpan>& span, qint64 handledNs);

} // namespace InputTime
