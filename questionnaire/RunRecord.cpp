/*
 * Takes a run's clock readings; the duration subtracts the monotonic reading stored at the start,
 * so takeStartReadings comes first.
 */
#include "RunRecord.h"

#include "Clock.h"

void takeStartReadings(RunRecord& run, const Clock& clock)
{
    run.date = clock.currentDate();
    run.startTime = clock.currentTime();
    run.startTicksMs = clock.monotonicMs();
}

void takeEndReadings(RunRecord& run, const Clock& clock)
{
    run.durationMs = clock.monotonicMs() - run.startTicksMs;
    run.endTime = clock.currentTime();
}
