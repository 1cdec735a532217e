#pragma once

#include "CollectedReport.h"
#include "RegionalFormats.h"

#include <QByteArrayView>
#include <optional>

// The outcome of reading one report: the values, or why the file was refused.
struct ReadResult
{
    CollectedReport report;
    std::optional<ReportError> error;

    bool ok() const { return !error.has_value(); }
};

// Reads the bytes of one report strictly, line by line: a file that departs from the station's
// layout is refused at the first line that does, with what was expected there. Scores that the
// answers do not give are flagged, not refused: the answers are the data.
class ReportParser
{
public:
    // No report comes near this (the longest possible one is a few hundred kilobytes): a larger
    // file is refused without being read, and is never taken for a report.
    static constexpr qint64 MaxReportBytes = 4 * 1024 * 1024;

    // Without regional formats the date and the times are kept as printed; with them they must
    // read in those formats.
    explicit ReportParser(std::optional<RegionalFormats> formats = std::nullopt);

    // `interrupted`: the report of an interrupted run (ReportFormat's last section), with 0 for
    // the items not answered and blanks for the scales not answered through.
    ReadResult parse(QByteArrayView bytes, const QString& sourceFile,
                     bool interrupted = false) const;

private:
    std::optional<RegionalFormats> m_formats;
};

// Reads one report file, opened read-only; the file is never changed or kept open. Its name
// tells whether it is an interrupted run's.
ReadResult readReportFile(const QString& path, const ReportParser& parser);

// The date or time of day as the station printed it in those formats, exactly (the text it
// would print for the value read is the text); invalid when it does not read so. A short date
// with a two-digit year reads with four too, as a station on Windows prints it.
QDate readPrintedDate(const RegionalFormats& formats, const QString& text);
QTime readPrintedTime(const RegionalFormats& formats, const QString& text);

// The run id of a report without a journal or times file that names its run: a name-based UUID
// (version 5) of the report's bytes.
QString contentRunId(const QByteArray& bytes);
