#pragma once

#include "RegionalFormats.h"
#include "RunReport.h"

#include <QStringList>

class Clock;
class ErrorBox;
class ReportStore;
namespace ReportFormat {
enum class Section;
}

// The report of one run, written from its record: the lines are collected as the run goes and
// written at the finish in Windows-1251 with CR LF after every line.
class Report final : public RunReport
{
public:
    Report(const Clock& clock, RegionalFormats formats, const ReportStore& store, ErrorBox& errors);

    void appendHeader(const RunRecord& run) override;
    void computeScaleScores(RunRecord& run) override;
    void appendTimes(const RunRecord& run) override;
    void appendBody(const RunRecord& run) override;
    QString writeReport(const RunRecord& run) override;

    // The report of a run that never ended, as its journal told it, written at once under
    // "<code>.ZK.interrupted.txt": the answers given (0 where none was), the scores of the scales
    // whose items were all answered (blanks for the others) and, last, where the run stopped.
    // Failures are told through `errors`. Returns the file, empty when it could not be saved.
    QString writeInterrupted(const RunRecord& run, ErrorBox& errors);

    // The lines so far.
    const QStringList& lines() const { return m_lines; }

    // The file's bytes for a list of lines.
    static QByteArray encodeLines(const QStringList& lines);

private:
    // The section's lines of the format, from the record.
    void appendSection(ReportFormat::Section section, const RunRecord& run);
    // When a report is written, for the name of one saved outside its code.
    QString stamp() const;

    const Clock& m_clock;
    RegionalFormats m_formats;
    const ReportStore& m_store;
    ErrorBox& m_errors;
    QStringList m_lines;
};
