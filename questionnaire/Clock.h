#pragma once

#include <QDate>
#include <QTime>
#include <chrono>

// The clock as the questionnaire reads it: the date and time of day for the report, and the
// monotonic clock in nanoseconds for the duration and the response times. The monotonic reading
// is the system's own clock, not one started by the program, so that the platform layer can
// place the display's and the input events' times on it.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDate currentDate() const = 0;
    virtual QTime currentTime() const = 0;
    virtual qint64 monotonicNs() const = 0;

    qint64 monotonicMs() const { return monotonicNs() / 1'000'000; }
};

// The steady clock is CLOCK_MONOTONIC on Linux, the clock of the X server's time stamps;
// QueryPerformanceCounter's on Windows. Safe to read on any thread.
class SystemClock final : public Clock
{
public:
    QDate currentDate() const override { return QDate::currentDate(); }
    QTime currentTime() const override { return QTime::currentTime(); }
    qint64 monotonicNs() const override
    {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
};
