#pragma once

#include "RegionalFormats.h"
#include "RunReport.h"

class Clock;
class ErrorBox;
class ReportStore;
struct ScreenModel;
struct SurveyState;

// The report of one run: lines collected in SurveyState::ReportLines, written at the finish in
// Windows-1251 with CR LF after every line.
class Report final : public RunReport
{
public:
    Report(SurveyState& state, const ScreenModel& screen, const Clock& clock,
           RegionalFormats formats, const ReportStore& store, ErrorBox& errors);

    void AppendReportHeader(const QString& code, const QString& name) override;
    void ComputeScaleScores() override;
    void AppendReportTimes() override;
    void AppendReportBody() override;
    void WriteReport() override;

    // The file's bytes for a list of lines.
    static QByteArray encodeLines(const QStringList& lines);

private:
    SurveyState& m_state;
    const ScreenModel& m_screen;
    const Clock& m_clock;
    RegionalFormats m_formats;
    const ReportStore& m_store;
    ErrorBox& m_errors;
    QString m_code;
};
