#pragma once

#include "Clock.h"

// A clock the test sets. Each reading of the time of day can advance it by `stepMs`, so that
// successive readings differ as on a real machine.
class FixedClock final : public Clock
{
public:
    QDate currentDate() const override { return date; }
    QTime currentTime() const override { return time; }
    qint64 monotonicMs() const override { return ticksMs; }

    // Moves the wall clock and the monotonic clock on together.
    void advance(qint64 ms)
    {
        time = time.addMSecs(static_cast<int>(ms % (24 * 3600 * 1000)));
        ticksMs += ms;
    }

    QDate date{2026, 12, 22};
    QTime time{9, 30, 0, 0};
    qint64 ticksMs = 1000;
};
