#pragma once

#include <QString>

// The report of a run as the step machine drives it: the header at Start, then at the finish
// the scores, the times, the body and the file. The results library implements it.
class RunReport
{
public:
    virtual ~RunReport() = default;
    virtual void AppendReportHeader(const QString& code, const QString& name) = 0;
    virtual void ComputeScaleScores() = 0;
    virtual void AppendReportTimes() = 0;
    virtual void AppendReportBody() = 0;
    virtual void WriteReport() = 0;
};
