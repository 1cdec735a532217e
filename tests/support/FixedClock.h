#pragma once

#include "Clock.h"

// A clock the test sets. Each reading of the monotonic clock can advance it by `msPerReading`,
// as time passes between readings on a busy machine; `ns` adds a fraction of a millisecond.
class FixedClock final : public Clock
{
public:
    QDate currentDate() const override { return date; }
    QTime currentTime() const override { return time; }
    qint64 monotonicNs() const override
    {
        const qint64 now = ticksMs * 1'000'000 + ns;
        ticksMs += msPerReading;
        return now;
    }

    // Moves the wall clock and the monotonic clock on together.
    void advance(qint64 ms)
    {
        time = time.addMSecs(static_cast<int>(ms % (24 * 3600 * 1000)));
        ticksMs += ms;
    }

    QDate date{2026, 12, 22};
    QTime time{9, 30, 0, 0};
    mutable qint64 ticksMs = 1000;
    qint64 ns = 0;
    qint64 msPerReading = 0;
};
