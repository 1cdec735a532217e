#pragma once

#include <QString>

struct RunRecord;

// The report of a run as the step machine drives it: the header at Start, then at the finish
// the scores, the times, the body and the file, each from the run's record. The results library
// implements it.
class RunReport
{
public:
    virtual ~RunReport() = default;
    // Starts a new report.
    virtual void appendHeader(const RunRecord& run) = 0;
    // Fills in the record's scores from its answers.
    virtual void computeScaleScores(RunRecord& run) = 0;
    virtual void appendTimes(const RunRecord& run) = 0;
    virtual void appendBody(const RunRecord& run) = 0;
    // Returns the file the report went to, empty when it could not be saved anywhere.
    virtual QString writeReport(const RunRecord& run) = 0;
};
