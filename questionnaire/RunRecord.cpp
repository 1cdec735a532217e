#include "RunRecord.h"

#include "Clock.h"

void takeStartReadings(RunRecord& run, const Clock& clock)
{
    run.date = clock.currentDate();
    run.startTime = clock.currentTime();
    run.startTicksNs = clock.monotonicNs();
}

void takeEndReadings(RunRecord& run, const Clock& clock)
{
    run.durationMs = (clock.monotonicNs() - run.startTicksNs) / 1'000'000;
    run.endTime = clock.currentTime();
}
