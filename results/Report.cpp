#include "Report.h"

#include "Clock.h"
#include "Cp1251.h"
#include "FormTexts.h"
#include "ReportStore.h"
#include "ReportTexts.h"
#include "Resource.h"
#include "ScaleScores.h"
#include "ScreenModel.h"
#include "SurveyState.h"

namespace {

// A radio group's line, left out when nothing was chosen; the empty line after it stays.
template <std::size_t N>
void appendChoice(QStringList& lines, const char* label, const std::array<const char*, N>& items,
                  int index)
{
    if (const char* item = FormTexts::chosenItem(items, index))
        lines << QString::fromUtf8(label) + QString::fromUtf8(item);
    lines << QString();
}

} // namespace

Report::Report(SurveyState& state, const ScreenModel& screen, const Clock& clock,
               RegionalFormats formats, const ReportStore& store, ErrorBox& errors)
    : m_state(state), m_screen(screen), m_clock(clock), m_formats(std::move(formats)),
      m_store(store), m_errors(errors)
{
}

void Report::AppendReportHeader(const QString& code, const QString& name)
{
    m_code = code;
    QStringList& lines = m_state.ReportLines;
    lines << m_formats.formatDate(m_clock.currentDate());
    lines << code;
    lines << name;
    lines << text(ReportTexts::StartPrefix) + m_formats.formatTime(m_clock.currentTime());
}

void Report::ComputeScaleScores()
{
    m_state.ScaleScores = ::ComputeScaleScores(m_state.Answers);
}

void Report::AppendReportTimes()
{
    // The duration comes from the monotonic clock: times of day would go negative across
    // midnight and jump with every change of the wall clock.
    const qint64 nowMs = m_clock.monotonicMs();
    const QTime end = m_clock.currentTime();
    const double seconds = static_cast<double>(nowMs - m_state.StartTicksMs) / 1000.0;
    QStringList& lines = m_state.ReportLines;
    lines << text(ReportTexts::EndPrefix) + m_formats.formatTime(end);
    lines << text(ReportTexts::DurationPrefix) + m_formats.formatFixed(seconds, 7, 2) +
                 text(ReportTexts::DurationSuffix);
}

void Report::AppendReportBody()
{
    const PersonalData& p = m_screen.survey.personal;
    QStringList& lines = m_state.ReportLines;
    lines << QString();
    appendChoice(lines, ReportTexts::SexPrefix, FormTexts::SexItems, p.rgSex);
    appendChoice(lines, ReportTexts::AgePrefix, FormTexts::AgeItems, p.rgAge);
    appendChoice(lines, ReportTexts::EducationPrefix, FormTexts::EducationItems, p.rgEducation);
    lines << text(ReportTexts::BusinessEducationPrefix) + p.ed31;
    lines << text(ReportTexts::DegreePrefix) + p.ed32;
    lines << text(ReportTexts::PositionPrefix) + p.ed33;
    lines << QString();
    appendChoice(lines, ReportTexts::StandingPrefix, FormTexts::StandingItems, p.rgStanding);
    appendChoice(lines, ReportTexts::StandingInPositionPrefix, FormTexts::StandingItems,
                 p.rgStandingPr);
    lines << text(ReportTexts::Title);
    lines << QString();
    for (std::size_t k = 0; k < m_state.ScaleScores.size(); ++k) {
        lines << m_formats.formatFixed(m_state.ScaleScores[k], 5, 2) +
                     text(ReportTexts::ScoreSeparator) +
                     QString::fromUtf8(Resource::ScaleLabels[k]);
    }
    lines << QString();
    lines << text(ReportTexts::AnswersHeading);
    for (int step = 1; step <= Resource::LastQuestionStep; ++step) {
        lines << QString::number(m_state.Answers[static_cast<std::size_t>(step)])
                     .rightJustified(5, QLatin1Char(' '));
    }
}

void Report::WriteReport()
{
    const QString stamp = m_clock.currentDate().toString(QStringLiteral("yyyyMMdd")) +
                          m_clock.currentTime().toString(QStringLiteral("-HHmmss-zzz"));
    m_store.save(m_code, encodeLines(m_state.ReportLines), stamp, m_errors);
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
