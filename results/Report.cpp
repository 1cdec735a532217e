#include "Report.h"

#include "Clock.h"
#include "Cp1251.h"
#include "FileTokens.h"
#include "ReportFormat.h"
#include "ReportStore.h"
#include "RunRecord.h"
#include "ScaleScores.h"

using ReportFormat::Field;
using ReportFormat::Section;

Report::Report(const Clock& clock, RegionalFormats formats, const ReportStore& store,
               ErrorBox& errors)
    : m_clock(clock), m_formats(std::move(formats)), m_store(store), m_errors(errors)
{
}

void Report::appendHeader(const RunRecord& run)
{
    m_lines.clear();
    appendSection(Section::Header, run);
}

void Report::computeScaleScores(RunRecord& run)
{
    run.scores = scaleScoresOf(run.answers);
}

void Report::appendTimes(const RunRecord& run)
{
    appendSection(Section::Times, run);
}

void Report::appendBody(const RunRecord& run)
{
    appendSection(Section::Body, run);
}

void Report::appendSection(ReportFormat::Section section, const RunRecord& run)
{
    for (const ReportFormat::Line& line : ReportFormat::lines()) {
        if (line.section != section)
            continue;
        const auto number = [&](double value) { return line.number.format(value, m_formats); };
        const auto index = static_cast<std::size_t>(line.index);
        QString value;
        switch (line.field) {
        case Field::Date:
            value = m_formats.formatDate(run.date);
            break;
        case Field::Code:
            value = run.code;
            break;
        case Field::Name:
            value = run.name;
            break;
        case Field::StartTime:
            value = m_formats.formatTime(run.startTime);
            break;
        case Field::EndTime:
            value = m_formats.formatTime(run.endTime);
            break;
        case Field::Duration:
            value = number(static_cast<double>(run.durationMs) / 1000.0);
            break;
        case Field::Fixed:
            break;
        case Field::Choice: {
            const char* item =
                FileTokens::choiceItem(index, run.personal.*PersonalChoices[index].value);
            if (!item)
                continue;
            value = QString::fromUtf8(item);
            break;
        }
        case Field::Text:
            value = run.personal.*PersonalTexts[index];
            break;
        case Field::Score:
            value = number(run.scores[index]);
            break;
        case Field::Answer:
            value = number(run.answers[index]);
            break;
        case Field::Interruption:
            value = run.interruption;
            break;
        }
        m_lines << line.prefix + value + line.suffix;
    }
}

QString Report::writeReport(const RunRecord& run)
{
    return m_store.save(run.code, encodeLines(m_lines), stamp(), m_errors).savedPath;
}

QString Report::writeInterrupted(const RunRecord& run, ErrorBox& errors)
{
    // The scores go into a copy, so the caller's record keeps its own.
    RunRecord scored = run;
    scored.scores = scoresOfAnsweredScales(run.answers);
    m_lines.clear();
    for (const Section section :
         {Section::Header, Section::Times, Section::Body, Section::Interrupted})
        appendSection(section, scored);
    return m_store
        .save(run.code, encodeLines(m_lines), stamp(), errors, ResultFiles::Kind::InterruptedReport)
        .savedPath;
}

QString Report::stamp() const
{
    // Fixed-width fields from the year down to milliseconds make the names sort by time.
    return m_clock.currentDate().toString(QStringLiteral("yyyyMMdd")) +
           m_clock.currentTime().toString(QStringLiteral("-HHmmss-zzz"));
}

QByteArray Report::encodeLines(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += Cp1251::encode(line);
        bytes += "\r\n";
    }
    return bytes;
}
