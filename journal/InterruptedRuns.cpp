#include "InterruptedRuns.h"

#include "Clock.h"
#include "Cp1251.h"
#include "ErrorBox.h"
#include "FileSystem.h"
#include "JournalLines.h"
#include "JournalReplay.h"
#include "RecoveryMemory.h"
#include "Report.h"
#include "ReportCode.h"
#include "ReportStore.h"
#include "ResponseTimes.h"
#include "ResultFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMultiHash>
#include <algorithm>

using ResultFiles::Kind;

namespace {

// A journal is a few kilobytes; nothing near this is one.
constexpr qint64 MaxJournalBytes = 16 * 1024 * 1024;

// What the report's saving would have shown, kept for the one message after the sign-in.
class KeptMessages final : public ErrorBox
{
public:
    // Errors are kept in the wording errorBoxText() gives them, ready to be passed on as problems;
    // information is dropped.
    void showError(const QString& message) override { messages << errorBoxText(message); }
    void showInformation(const QString&) override {}

    QStringList messages;
};

// A file that cannot be opened, one over the limit and an empty one all give an empty result.
QByteArray contents(const QString& path, qint64 limit)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > limit)
        return QByteArray();
    return file.readAll();
}

QStringList reportLines(const QByteArray& bytes)
{
    QStringList lines = Cp1251::decode(bytes).split(QStringLiteral("\r\n"));
    lines.removeLast(); // after the last CR LF
    return lines;
}

// The answers' lines of a report's lines: the last ones, but for an interrupted report's line
// of where it stopped.
QStringList answerLines(const QStringList& lines, Kind kind)
{
    const qsizetype end = lines.size() - (kind == Kind::InterruptedReport ? 1 : 0);
    return end < Resource::LastQuestionStep
               ? QStringList()
               : lines.mid(end - Resource::LastQuestionStep, Resource::LastQuestionStep);
}

// The names in a folder, sorted. No name filter: QDir matches one through a regular expression,
// whose per-thread state the MinGW build of Qt fails to free when a thread other than the main
// one ends (the recovery runs on one).
QStringList namesIn(const QDir& dir, QDir::Filters filters)
{
    return dir.entryList(filters, QDir::Name);
}

Kind timesOf(Kind report)
{
    return report == Kind::InterruptedReport ? Kind::InterruptedTimes : Kind::Times;
}

Kind journalOf(Kind report)
{
    return report == Kind::InterruptedReport ? Kind::InterruptedJournal : Kind::Journal;
}

std::optional<Kind> reportKind(const QString& path)
{
    bool backup = false;
    const std::optional<Kind> kind = ResultFiles::kindOf(QFileInfo(path).fileName(), &backup);
    if (backup || (kind != Kind::Report && kind != Kind::InterruptedReport))
        return std::nullopt;
    return kind;
}

} // namespace

// A journal found in a folder, as its first reading told it.
struct InterruptedRuns::Found
{
    QString path;
    QUuid id;
    qsizetype events = 0;
};

// What the recovery learns once and uses for every run.
struct InterruptedRuns::Recovery
{
    QSet<QUuid> recovered;
    // The reports saved outside their code in the results and fallback folders, by their code's
    // line: listed and read once, when a run first needs them.
    std::optional<QMultiHash<QString, QString>> unsaved;
};

InterruptedRuns::InterruptedRuns(const ReportStore& store, FileSystem& files, const Clock& clock,
                                 RegionalFormats formats, RecoveryMemory memory)
    : m_store(store), m_files(files), m_clock(clock), m_formats(std::move(formats)),
      m_memory(std::move(memory))
{
}

QStringList InterruptedRuns::folders() const
{
    QStringList folders{m_store.resultsFolder(), m_store.fallbackFolder()};
    folders << m_memory.resultsFolders();
    QStringList searched;
    QStringList out;
    for (const QString& folder : folders) {
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        if (folder.isEmpty() || canonical.isEmpty() || searched.contains(canonical))
            continue;
        searched << canonical;
        out << folder;
    }
    return out;
}

InterruptedRuns::Outcome InterruptedRuns::recover(const Progress& progress,
                                                  const std::atomic_bool* stop) const
{
    Outcome outcome;
    Recovery recovery{m_memory.recoveredRuns(), std::nullopt};

    // First every journal is read once, for its run's id and length: the journals of one run in
    // several folders are recovered together.
    QList<QList<Found>> runs;
    QHash<QUuid, qsizetype> runOfId;
    qsizetype total = 0;
    for (const QString& folder : folders()) {
        const QDir dir(folder);
        for (const QString& name : namesIn(dir, QDir::Files | QDir::Hidden)) {
            if (!ResultFiles::stemOf(name, Kind::OpenJournal))
                continue;
            const QString path = dir.filePath(name);
            QFile file(path);
            // A journal that a station still holds open is a run going on (two stations may
            // share one results folder), not an interrupted one; one gone meanwhile is another
            // station's recovery.
            if (!file.open(QIODevice::ReadOnly) || !m_files.claim(file))
                continue;
            if (file.size() == 0) {
                // Created, and the station gone before its first line: nothing was given.
                file.close();
                QFile::remove(path);
                continue;
            }
            const JournalReplay replay =
                JournalReplay::read(file.size() <= MaxJournalBytes ? file.readAll() : QByteArray());
            const Found found{path, replay.run.id, replay.events.size()};
            ++total;
            if (!found.id.isNull() && runOfId.contains(found.id)) {
                runs[runOfId.value(found.id)] << found;
                continue;
            }
            if (!found.id.isNull())
                runOfId.insert(found.id, runs.size());
            runs << QList<Found>{found};
        }
    }
    m_memory.noteResultsFolder(m_store.resultsFolder());

    int done = 0;
    for (QList<Found>& journals : runs) {
        if (stop && *stop)
            break;
        // The one that goes furthest holds the whole run: the journal moved with all of it.
        std::stable_sort(journals.begin(), journals.end(),
                         [](const Found& a, const Found& b) { return a.events > b.events; });
        if (journals.first().id.isNull() || !recovery.recovered.contains(journals.first().id))
            recoverRun(journals, recovery, outcome);
        done += static_cast<int>(journals.size());
        if (progress)
            progress(done, static_cast<int>(total));
    }
    writeList(outcome);
    return outcome;
}

void InterruptedRuns::recoverRun(const QList<Found>& journals, Recovery& recovery,
                                 Outcome& outcome) const
{
    const QString journal = journals.first().path;
    // A link is read, never written through.
    const bool link = QFileInfo(journal).isSymLink();
    QFile file(journal);
    if (link || !file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        file.open(QIODevice::ReadOnly);
    // Claimed until it has its new name: a station that starts meanwhile on the same folder
    // leaves it alone. One that another station took meanwhile is that station's.
    if (!file.isOpen() || !m_files.claim(file) || !QFileInfo::exists(journal))
        return;
    const bool writable = file.openMode().testFlag(QIODevice::WriteOnly);
    const JournalReplay replay =
        JournalReplay::read(file.size() <= MaxJournalBytes ? file.readAll() : QByteArray());
    if (!replay.opened) {
        outcome.problems << QStringLiteral("Журнал %1 не удалось прочитать: в нём нет начала "
                                           "прохождения")
                                .arg(ResultFiles::shownPath(journal));
        return;
    }
    const auto supersede = [&] {
        for (const Found& other : journals.mid(1)) {
            QFile older(other.path);
            if (older.open(QIODevice::ReadOnly) && m_files.claim(older)) {
                const std::optional<QString> stem =
                    ResultFiles::stemOf(QFileInfo(other.path).fileName(), Kind::OpenJournal);
                putAside(older, *stem, Kind::SupersededJournal);
            }
        }
        if (!replay.run.id.isNull()) {
            m_memory.noteRecovered(replay.run.id);
            recovery.recovered.insert(replay.run.id);
        }
    };

    const QString report = reportOf(replay, recovery);
    if (!report.isEmpty()) {
        closeFinished(file, replay, report, writable);
        supersede();
        return;
    }

    RunRecord run = replay.run;
    run.interruption = replay.interruption();
    KeptMessages messages;
    Report writer(m_clock, m_formats, m_store, messages);
    const QString saved = writer.writeInterrupted(run, messages);
    if (saved.isEmpty()) {
        outcome.runs << Recovered{run.code, QString(), journal};
        outcome.problems << messages.messages;
        return;
    }
    outcome.runs << Recovered{run.code, saved, closeFinished(file, replay, saved, writable)};
    supersede();
}

QString InterruptedRuns::reportOf(const JournalReplay& replay, Recovery& recovery) const
{
    // Only the names are taken from the journal, and only the station's own folders are looked
    // in: a crafted journal names no file elsewhere.
    QStringList named;
    // Its name alone, as either system writes a path.
    const QString name =
        replay.reportPath.sliced(std::max(replay.reportPath.lastIndexOf(QLatin1Char('/')),
                                          replay.reportPath.lastIndexOf(QLatin1Char('\\'))) +
                                 1);
    if (replay.finished && reportKind(name)) {
        for (const QString& folder : {m_store.resultsFolder(), m_store.fallbackFolder()}) {
            if (!folder.isEmpty())
                named << folder + QLatin1Char('/') + name;
        }
    }
    for (const QString& candidate : named) {
        if (isReportOf(candidate, replay, true))
            return candidate;
    }
    QStringList candidates;
    if (isSafeReportCode(replay.run.code))
        candidates << m_store.reportPath(replay.run.code);
    if (!recovery.unsaved) {
        recovery.unsaved.emplace();
        const QString unsaved = ResultFiles::unsavedStem(QString());
        for (const QString& folder : {m_store.resultsFolder(), m_store.fallbackFolder()}) {
            const QDir dir(folder);
            if (folder.isEmpty())
                continue;
            for (const QString& name : namesIn(dir, QDir::Files)) {
                if (!name.startsWith(unsaved, Qt::CaseInsensitive) ||
                    !ResultFiles::stemOf(name, Kind::Report))
                    continue;
                const QString path = dir.filePath(name);
                recovery.unsaved->insert(reportLines(contents(path, MaxJournalBytes)).value(1),
                                         path);
            }
        }
    }
    candidates << recovery.unsaved->values(replay.run.code);
    for (const QString& candidate : candidates) {
        if (isReportOf(candidate, replay, false))
            return candidate;
    }
    return QString();
}

// Whether the report at `path` is the run's: a plain file of the report's kinds whose first
// lines are the run's, as this station writes them; or, written under other regional formats,
// whose code, name and answers are the run's and that was written after the run's start (an
// earlier run of the code does not count). A report the journal named needs no date.
bool InterruptedRuns::isReportOf(const QString& path, const JournalReplay& replay, bool named) const
{
    const QFileInfo info(path);
    const std::optional<Kind> kind = reportKind(path);
    if (!kind || info.isSymLink() || !info.isFile())
        return false;
    const QByteArray bytes = contents(path, MaxJournalBytes);
    KeptMessages none;
    Report expected(m_clock, m_formats, m_store, none);
    expected.appendHeader(replay.run);
    if (bytes.startsWith(Report::encodeLines(expected.lines())))
        return true;
    RunRecord run = replay.run;
    expected.appendTimes(run);
    expected.appendBody(run);
    const QStringList lines = reportLines(bytes);
    const QStringList& wanted = expected.lines();
    const QStringList answers = answerLines(lines, *kind);
    if (lines.size() < 3 || lines[1] != wanted[1] || lines[2] != wanted[2] || answers.isEmpty() ||
        answers != answerLines(wanted, Kind::Report))
        return false;
    return named || info.lastModified() >= QDateTime(run.date, run.startTime).addSecs(-60);
}

// The journal of a run whose report is saved: its times beside the report if they are missing,
// a last line that names the report, and the report's stem. Returns where the journal lies.
QString InterruptedRuns::closeFinished(QFile& journal, const JournalReplay& replay,
                                       const QString& report, bool writable) const
{
    const Kind kind = *reportKind(report);
    const QString times = ResultFiles::beside(report, kind, timesOf(kind));
    if (!times.isEmpty() && !QFileInfo::exists(times))
        m_store.writeFile(
            times, TimesFile::write(responseTimes(replay.events), TimesFile::Run::of(replay.run)));
    if (!replay.finished && writable) {
        const RunEvent finished{
            .kind = RunEvent::Finished, .us = replay.run.durationMs * 1000, .text = report};
        journal.write(JournalLines::line(finished, replay.run));
        m_files.syncFile(journal);
    }
    const std::optional<QString> stem = ResultFiles::stemOf(QFileInfo(report).fileName(), kind);
    return putAside(journal, *stem, journalOf(kind));
}

// The journal takes the name of `kind` with `stem` in its folder; returns where it lies then.
QString InterruptedRuns::putAside(QFile& journal, const QString& stem, Kind kind) const
{
    const QString path = journal.fileName();
    const QString target = QFileInfo(path).dir().filePath(ResultFiles::fileName(stem, kind));
    // Still claimed where the system renames an open file; where it does not (Windows), once
    // closed: the line that names its report keeps another station from recovering it again.
    if (m_store.moveKeepingEarlier(path, target)) {
        journal.close();
        return target;
    }
    journal.close();
    return m_store.moveKeepingEarlier(path, target) ? target : path;
}

bool InterruptedRuns::Outcome::complete() const
{
    // With no runs and no problems this is true: nothing to recover counts as complete.
    return problems.isEmpty() && std::all_of(runs.cbegin(), runs.cend(), [](const Recovered& run) {
               return !run.report.isEmpty();
           });
}

void InterruptedRuns::writeList(Outcome& outcome) const
{
    if (outcome.runs.size() + outcome.problems.size() <= MaxListed)
        return;
    QString text;
    for (const Recovered& run : outcome.runs) {
        text += QStringLiteral("код «%1»\tотчёт: %2\tжурнал: %3\n")
                    .arg(run.code,
                         run.report.isEmpty() ? QStringLiteral("не сохранён")
                                              : ResultFiles::shownPath(run.report),
                         ResultFiles::shownPath(run.journal));
    }
    for (const QString& problem : outcome.problems)
        text += QString(problem).replace(QLatin1Char('\n'), QLatin1Char(' ')) + QLatin1Char('\n');
    const QString list =
        m_store.fallbackFolder() + QStringLiteral("/recovered-%1.txt")
                                       .arg(QDateTime(m_clock.currentDate(), m_clock.currentTime())
                                                .toString(QStringLiteral("yyyyMMdd-HHmmss")));
    if (!m_store.fallbackFolder().isEmpty() && m_store.writeFile(list, text.toUtf8()))
        outcome.listFile = list;
}

QString InterruptedRuns::message(const Outcome& outcome)
{
    // Sentences, the error box's full stop ending the last; a file's line ends in its name.
    // The code is quoted: one of blanks or dots is a code too.
    QStringList sentences;
    QList<Recovered> recovered;
    QList<Recovered> lost;
    for (const Recovered& run : outcome.runs)
        (run.report.isEmpty() ? lost : recovered) << run;
    const bool listed = outcome.runs.size() + outcome.problems.size() <= MaxListed;
    if (!recovered.isEmpty() && listed) {
        const bool beside = std::all_of(recovered.cbegin(), recovered.cend(), [](const auto& run) {
            return run.journal == ResultFiles::beside(run.report, Kind::InterruptedReport,
                                                      Kind::InterruptedJournal);
        });
        QStringList lines;
        for (const Recovered& run : recovered) {
            lines
                << QStringLiteral("код «%1»: %2").arg(run.code, ResultFiles::shownPath(run.report));
            if (!beside)
                lines.last() += QStringLiteral(", журнал: ") + ResultFiles::shownPath(run.journal);
        }
        sentences << QStringLiteral("Прохождения, прерванные до окончания, восстановлены по их "
                                    "журналам.");
        sentences << QStringLiteral("Ответы, данные до перерыва, записаны в отчёты прерванных "
                                    "прохождений:\n") +
                         lines.join(QLatin1Char('\n'));
        if (beside)
            sentences.last() += QStringLiteral("\nЖурнал каждого прохождения лежит рядом с его "
                                               "отчётом");
    } else if (!recovered.isEmpty()) {
        QStringList folders;
        for (const Recovered& run : recovered) {
            const QString folder = ResultFiles::shownPath(QFileInfo(run.report).absolutePath());
            if (!folders.contains(folder))
                folders << folder;
        }
        sentences << QStringLiteral("Прохождений, прерванных до окончания и восстановленных по "
                                    "их журналам: %1. Их отчёты записаны в %2 %3")
                         .arg(recovered.size())
                         .arg(folders.size() == 1 ? QStringLiteral("папку")
                                                  : QStringLiteral("папки"),
                              folders.join(QStringLiteral(", ")));
    }
    if (listed) {
        for (const Recovered& run : lost)
            sentences << QStringLiteral("Прерванное прохождение с кодом %1 восстановить не "
                                        "удалось: его журнал остался на месте: %2")
                             .arg(run.code, ResultFiles::shownPath(run.journal));
        sentences << outcome.problems;
    } else {
        if (!lost.isEmpty())
            sentences << QStringLiteral("Прерванных прохождений, которые восстановить не "
                                        "удалось: %1; их журналы остались на месте")
                             .arg(lost.size());
        if (!outcome.problems.isEmpty())
            sentences << QStringLiteral("Журналов, которые не удалось прочитать, и других "
                                        "неполадок: %1")
                             .arg(outcome.problems.size());
        sentences << (outcome.listFile.isEmpty()
                          ? QStringLiteral("Их список сохранить не удалось")
                          : QStringLiteral("Список всех прохождений и неполадок записан в файле ") +
                                ResultFiles::shownPath(outcome.listFile));
    }
    for (QString& sentence : sentences) {
        if (&sentence != &sentences.last() && !sentence.endsWith(QLatin1Char('.')))
            sentence += QLatin1Char('.');
    }
    return sentences.join(QLatin1Char('\n'));
}
