#include "InterruptedRuns.h"

#include "Clock.h"
#include "Cp1251.h"
#include "ErrorBox.h"
#include "FileSystem.h"
#include "JournalLines.h"
#include "JournalReplay.h"
#include "Report.h"
#include "ReportStore.h"
#include "ResponseTimes.h"
#include "ResultFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using ResultFiles::Kind;

namespace {

// A journal is a few kilobytes; nothing near this is one.
constexpr qint64 MaxJournalBytes = 16 * 1024 * 1024;

// What the report's saving would have shown, kept for the one message after the sign-in.
class KeptMessages final : public ErrorBox
{
public:
    void showError(const QString& message) override { messages << errorBoxText(message); }
    void showInformation(const QString&) override {}

    QStringList messages;
};

QByteArray contents(const QString& path, qint64 limit)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > limit)
        return QByteArray();
    return file.readAll();
}

} // namespace

InterruptedRuns::InterruptedRuns(const ReportStore& store, FileSystem& files, const Clock& clock,
                                 RegionalFormats formats)
    : m_store(store), m_files(files), m_clock(clock), m_formats(std::move(formats))
{
}

InterruptedRuns::Outcome InterruptedRuns::recover() const
{
    Outcome outcome;
    QStringList searched;
    for (const QString& folder : {m_store.resultsFolder(), m_store.fallbackFolder()}) {
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        if (folder.isEmpty() || canonical.isEmpty() || searched.contains(canonical))
            continue;
        searched << canonical;
        const QDir dir(folder);
        const QStringList journals =
            dir.entryList({QLatin1Char('*') + ResultFiles::suffix(Kind::OpenJournal)},
                          QDir::Files | QDir::Hidden, QDir::Name);
        for (const QString& name : journals) {
            if (ResultFiles::stemOf(name, Kind::OpenJournal))
                recoverJournal(dir.filePath(name), outcome);
        }
    }
    return outcome;
}

void InterruptedRuns::recoverJournal(const QString& journal, Outcome& outcome) const
{
    const QFileInfo info(journal);
    QByteArray bytes;
    {
        QFile file(journal);
        // A journal that a station still holds open is a run going on (two stations may share
        // one results folder), not an interrupted one.
        if (file.open(QIODevice::ReadOnly) && !m_files.claim(file))
            return;
        if (info.size() == 0) {
            // Created, and the station gone before its first line: nothing was given.
            file.close();
            QFile::remove(journal);
            return;
        }
        if (file.isOpen() && file.size() <= MaxJournalBytes)
            bytes = file.readAll();
    }
    const JournalReplay replay = JournalReplay::read(bytes);
    if (!replay.opened) {
        outcome.problems << QStringLiteral("Журнал %1 не удалось прочитать: в нём нет начала "
                                           "прохождения")
                                .arg(ResultFiles::shownPath(journal));
        return;
    }
    const QString report = replay.finished ? replay.reportPath : reportOf(replay);
    if (!report.isEmpty() && QFileInfo::exists(report)) {
        closeFinished(journal, replay, report);
        return;
    }

    RunRecord run = replay.run;
    run.interruption = replay.interruption();
    KeptMessages messages;
    Report writer(m_clock, m_formats, m_store, messages);
    const QString saved = writer.writeInterrupted(run, messages);
    outcome.runs << Recovered{run.code, saved};
    if (saved.isEmpty()) {
        outcome.problems << messages.messages;
        return;
    }
    const QString times =
        ResultFiles::beside(saved, Kind::InterruptedReport, Kind::InterruptedTimes);
    m_store.writeFile(
        times, TimesFile::write(responseTimes(replay.events), TimesFile::Run::of(replay.run)));
    const std::optional<QString> stem =
        ResultFiles::stemOf(QFileInfo(saved).fileName(), Kind::InterruptedReport);
    m_store.moveKeepingEarlier(
        journal, info.dir().filePath(ResultFiles::fileName(*stem, Kind::InterruptedJournal)));
}

QString InterruptedRuns::reportOf(const JournalReplay& replay) const
{
    KeptMessages none;
    Report header(m_clock, m_formats, m_store, none);
    header.AppendReportHeader(replay.run);
    const QByteArray start = Report::encodeLines(header.lines());

    QStringList candidates{m_store.reportPath(replay.run.code)};
    const QString unsaved =
        ResultFiles::fileName(ResultFiles::unsavedStem(QStringLiteral("*")), Kind::Report);
    for (const QString& folder : {m_store.resultsFolder(), m_store.fallbackFolder()}) {
        const QDir dir(folder);
        if (!folder.isEmpty()) {
            for (const QString& name : dir.entryList({unsaved}, QDir::Files, QDir::Name))
                candidates << dir.filePath(name);
        }
    }
    for (const QString& candidate : candidates) {
        if (contents(candidate, MaxJournalBytes).startsWith(start))
            return candidate;
    }
    return QString();
}

void InterruptedRuns::closeFinished(const QString& journal, const JournalReplay& replay,
                                    const QString& report) const
{
    const QString times = ResultFiles::beside(report, Kind::Report, Kind::Times);
    if (!times.isEmpty() && !QFileInfo::exists(times))
        m_store.writeFile(
            times, TimesFile::write(responseTimes(replay.events), TimesFile::Run::of(replay.run)));
    if (!replay.finished) {
        RunEvent finished{
            .kind = RunEvent::Finished, .us = replay.run.durationMs * 1000, .text = report};
        QFile file(journal);
        if (file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::ExistingOnly))
            file.write(JournalLines::line(finished, replay.run));
    }
    const std::optional<QString> stem =
        ResultFiles::stemOf(QFileInfo(report).fileName(), Kind::Report);
    if (stem) {
        m_store.moveKeepingEarlier(journal, QFileInfo(journal).dir().filePath(
                                                ResultFiles::fileName(*stem, Kind::Journal)));
    }
}

bool InterruptedRuns::Outcome::complete() const
{
    return problems.isEmpty() && std::all_of(runs.cbegin(), runs.cend(), [](const Recovered& run) {
               return !run.report.isEmpty();
           });
}

QString InterruptedRuns::message(const Outcome& outcome)
{
    // Sentences, the error box's full stop ending the last; a file's line ends in its name.
    // The code is quoted: one of blanks or dots is a code too.
    QStringList sentences;
    QStringList recovered;
    for (const Recovered& run : outcome.runs) {
        if (!run.report.isEmpty())
            recovered
                << QStringLiteral("код «%1»: %2").arg(run.code, ResultFiles::shownPath(run.report));
    }
    if (!recovered.isEmpty()) {
        sentences << QStringLiteral("Прохождения, прерванные до окончания, восстановлены по их "
                                    "журналам.");
        sentences << QStringLiteral("Ответы, данные до перерыва, записаны в отчёты прерванных "
                                    "прохождений:\n") +
                         recovered.join(QLatin1Char('\n')) +
                         QStringLiteral("\nЖурнал каждого прохождения лежит рядом с его отчётом");
    }
    for (const Recovered& run : outcome.runs) {
        if (run.report.isEmpty())
            sentences << QStringLiteral("Прерванное прохождение с кодом %1 восстановить не "
                                        "удалось: его журнал остался на месте")
                             .arg(run.code);
    }
    sentences << outcome.problems;
    for (QString& sentence : sentences) {
        if (&sentence != &sentences.last() && !sentence.endsWith(QLatin1Char('.')))
            sentence += QLatin1Char('.');
    }
    return sentences.join(QLatin1Char('\n'));
}
