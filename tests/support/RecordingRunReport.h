#pragma once

#include "RunRecord.h"
#include "RunReport.h"

#include <QStringList>
#include <functional>

// A report that only records which of its operations ran, in order.
class RecordingRunReport final : public RunReport
{
public:
    void appendHeader(const RunRecord& run) override
    {
        calls << QStringLiteral("header %1 %2").arg(run.code, run.name);
    }
    void computeScaleScores(RunRecord&) override { calls << QStringLiteral("scores"); }
    void appendTimes(const RunRecord&) override { calls << QStringLiteral("times"); }
    void appendBody(const RunRecord&) override { calls << QStringLiteral("body"); }
    QString writeReport(const RunRecord& run) override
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
