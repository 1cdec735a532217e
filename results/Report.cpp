#include "Report.h"

#include "Clock.h"
#include "Cp1251.h"
#include "ReportStore.h"
#include "ReportTexts.h"
#include "RunRecord.h"
#include "ScaleScores.h"

namespace {

// A choice's line, left out when nothing was chosen; the empty line after it stays.
void appendChoice(QStringList& lines, const char* label, const PersonalData& personal,
                  const PersonalChoice& choice)
{
    if (const char* item = choice.chosenIn(personal))
        lines << QString::fromUtf8(label) + QString::fromUtf8(item);
    lines << QString();
}

} // namespace

Report::Report(const Clock& clock, RegionalFormats formats, const ReportStore& store,
               ErrorBox& errors)
    : m_clock(clock), m_formats(std::move(formats)), m_store(store), m_errors(errors)
{
}

void Report::AppendReportHeader(const RunRecord& run)
{
    m_lines.clear();
    m_lines << m_formats.formatDate(run.date);
    m_lines << run.code;
    m_lines << run.name;
    m_lines << text(ReportTexts::StartPrefix) + m_formats.formatTime(run.startTime);
}

void Report::ComputeScaleScores(RunRecord& run)
{
    run.scores = ::ComputeScaleScores(run.answers);
}

void Report::AppendReportTimes(const RunRecord& run)
{
    const double seconds = static_cast<double>(run.durationMs) / 1000.0;
    m_lines << text(ReportTexts::EndPrefix) + m_formats.formatTime(run.endTime);
    m_lines << text(ReportTexts::DurationPrefix) + m_formats.formatFixed(seconds, 7, 2) +
                   text(ReportTexts::DurationSuffix);
}

void Report::AppendReportBody(const RunRecord& run)
{
    const PersonalData& p = run.personal;
    QStringList& lines = m_lines;
    lines << QString();
    appendChoice(lines, ReportTexts::SexPrefix, p, PersonalChoices[0]);
    appendChoice(lines, ReportTexts::AgePrefix, p, PersonalChoices[1]);
    appendChoice(lines, ReportTexts::EducationPrefix, p, PersonalChoices[2]);
    lines << text(ReportTexts::BusinessEducationPrefix) + p.businessEducation;
    lines << text(ReportTexts::DegreePrefix) + p.academicDegree;
    lines << text(ReportTexts::PositionPrefix) + p.position;
    lines << QString();
    appendChoice(lines, ReportTexts::StandingPrefix, p, PersonalChoices[3]);
    appendChoice(lines, ReportTexts::StandingInPositionPrefix, p, PersonalChoices[4]);
    lines << text(ReportTexts::Title);
    lines << QString();
    for (std::size_t k = 0; k < run.scores.size(); ++k) {
        lines << m_formats.formatFixed(run.scores[k], 5, 2) + text(ReportTexts::ScoreSeparator) +
                     QString::fromUtf8(Resource::ScaleLabels[k]);
    }
    lines << QString();
    lines << text(ReportTexts::AnswersHeading);
    for (int step = 1; step <= Resource::LastQuestionStep; ++step) {
        lines << QString::number(run.answers[static_cast<std::size_t>(step)])
                     .rightJustified(5, QLatin1Char(' '));
    }
}

void Report::WriteReport(const RunRecord& run)
{
    const QString stamp = m_clock.currentDate().toString(QStringLiteral("yyyyMMdd")) +
                          m_clock.currentTime().toString(QStringLiteral("-HHmmss-zzz"));
    m_store.save(run.code, encodeLines(m_lines), stamp, m_errors);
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
