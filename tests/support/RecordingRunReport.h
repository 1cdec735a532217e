#pragma once

#include "RunReport.h"

#include <QStringList>

// A report that only records which of its operations ran, in order.
class RecordingRunReport final : public RunReport
{
public:
    void AppendReportHeader(const QString& code, const QString& name) override
    {
        calls << QStringLiteral("header %1 %2").arg(code, name);
    }
    void ComputeScaleScores() override { calls << QStringLiteral("scores"); }
    void AppendReportTimes() override { calls << QStringLiteral("times"); }
    void AppendReportBody() override { calls << QStringLiteral("body"); }
    void WriteReport() override { calls << QStringLiteral("write"); }

    QStringList calls;
};
