#pragma once

#include "RunRecord.h"
#include "RunReport.h"

#include <QStringList>
#include <functional>

// A report that only records which of its operations ran, in order.
class RecordingRunReport final : public RunReport
{
public:
    void AppendReportHeader(const RunRecord& run) override
    {
        calls << QStringLiteral("header %1 %2").arg(run.code, run.name);
    }
    void ComputeScaleScores(RunRecord&) override { calls << QStringLiteral("scores"); }
    void AppendReportTimes(const RunRecord&) override { calls << QStringLiteral("times"); }
    void AppendReportBody(const RunRecord&) override { calls << QStringLiteral("body"); }
    QString WriteReport(const RunRecord& run) override
    {
        calls << QStringLiteral("write");
        if (onWrite)
            onWrite();
        return run.code + QStringLiteral(".ZK.txt");
    }

    QStringList calls;
    // Run as the report is written.
    std::function<void()> onWrite;
};
