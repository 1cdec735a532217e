#include "StationReports.h"

#include "FixedClock.h"
#include "RecordingErrorBox.h"
#include "Report.h"
#include "ReportStore.h"
#include "RunRecord.h"
#include "SystemFileSystem.h"

namespace {

// Drives the report through a run as the step machine does: header at the start, then at the
// finish the scores, the times and the body.
struct Rig
{
    explicit Rig(const StationRun& run, const QString& folder)
        : store(folder, QString(), systemFileSystem()), report(clock, run.formats, store, errors)
    {
        clock.date = run.date;
        clock.time = run.start;
        record.code = run.code;
        record.name = run.name;
        takeStartReadings(record, clock);
        report.appendHeader(record);
        record.answers = run.answers;
        record.personal = run.personal;
        clock.advance(run.durationMs);
        takeEndReadings(record, clock);
        report.computeScaleScores(record);
        report.appendTimes(record);
        report.appendBody(record);
    }

    RunRecord record;
    FixedClock clock;
    RecordingErrorBox errors;
    ReportStore store;
    // Declared last, since its constructor is given the clock, errors and store above.
    Report report;
};

} // namespace

namespace StationReports {

AnswerArray varied(int seed)
{
    AnswerArray answers{};
    for (int step = 1; step <= Resource::LastQuestionStep; ++step) {
        const int top = Resource::pointsOfStep(step);
        // Stays within 1..top for a seed from 0 up: seed 1 at step 2 with 7 points gives 1 + 7 % 7
        // = 1.
        answers[static_cast<std::size_t>(step)] = 1 + (seed * 3 + step * 2) % top;
    }
    return answers;
}

QByteArray bytes(const StationRun& run)
{
    Rig rig(run, QString());
    return Report::encodeLines(rig.report.lines());
}

QString write(const StationRun& run, const QString& folder)
{
    Rig rig(run, folder);
    rig.report.writeReport(rig.record);
    if (!rig.errors.errors.isEmpty())
        return QString();
    return rig.store.reportPath(run.code);
}

} // namespace StationReports
