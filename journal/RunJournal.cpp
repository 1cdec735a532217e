#include "RunJournal.h"

#include "ErrorBox.h"
#include "JournalLines.h"
#include "ReportCode.h"
#include "ReportStore.h"
#include "ResponseTimes.h"
#include "ResultFiles.h"
#include "RunRecord.h"

#include <QDir>
#include <QFileInfo>

using ResultFiles::Kind;

RunJournal::RunJournal(const ReportStore& store, FileSystem& files, ErrorBox& errors)
    : m_store(store), m_files(files), m_errors(errors)
{
}

RunJournal::~RunJournal() = default;

QString RunJournal::path() const
{
    return m_file && m_file->isOpen() ? m_file->path() : QString();
}

JournalFile::SyncCost RunJournal::syncCost() const
{
    return m_file ? m_file->syncCost() : JournalFile::SyncCost{};
}

void RunJournal::observe(const RunEvent& event, const RunRecord& run)
{
    const QByteArray line = JournalLines::line(event, run);
    if (event.kind == RunEvent::Opened) {
        // A journal left open by an earlier run of this program stays as it is, to be recovered.
        m_file.reset();
        m_givenUp.reset();
        m_events = {event};
        m_lines = line;
        m_code = run.code;
        m_inFallback = false;
        m_givenUpAside = false;
        m_laterNotice.clear();
        const QString results = m_store.resultsFolder();
        const QString fallback = m_store.fallbackFolder();
        if (openIn(results))
            return;
        if (!fallback.isEmpty() && openIn(fallback)) {
            m_inFallback = true;
            tell(QStringLiteral("Журнал прохождения не удалось создать в папке %1. Он ведётся в "
                                "папке %2")
                     .arg(ResultFiles::shownPath(results), ResultFiles::shownPath(fallback)));
            return;
        }
        tell(QStringLiteral("Журнал прохождения не удалось создать ни в папке %1, ни в папке %2. "
                            "Ответы будут записаны только в отчёт в конце работы")
                 .arg(ResultFiles::shownPath(results), ResultFiles::shownPath(fallback)));
        return;
    }
    if (m_code.isEmpty())
        return;
    m_events << event;
    m_lines += line;
    if (event.kind == RunEvent::Finished) {
        // The line that names the report first: from then on the run is a finished one, whatever
        // stops the station (its times are written at the next start if they are missing).
        write(line);
        if (!event.text.isEmpty())
            writeTimes(event.text, run);
        close(event.text);
        return;
    }
    write(line);
}

bool RunJournal::openIn(const QString& folder)
{
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return false;
    // An unsafe code never reaches a run; if one did, it names no file.
    const QString stem = isSafeReportCode(m_code) ? m_code : QStringLiteral("unsafe-code");
    auto file = std::make_unique<JournalFile>(m_files);
    // Another journal of the code may still be open: one that was never recovered.
    for (int n = 1; n <= 100; ++n) {
        const QString name = ResultFiles::fileName(
            n == 1 ? stem : QStringLiteral("%1.%2").arg(stem).arg(n), Kind::OpenJournal);
        const QString path = folder + QLatin1Char('/') + name;
        if (file->create(path)) {
            if (!file->append(m_lines)) {
                file.reset();
                QFile::remove(path);
                return false;
            }
            m_file = std::move(file);
            return true;
        }
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
            return false;
    }
    return false;
}

void RunJournal::write(const QByteArray& line)
{
    if (!m_file)
        return;
    const bool written = m_file->append(line);
    // A file whose folder was removed or renamed takes the lines still, and loses them with it.
    const bool gone = written && !QFileInfo::exists(m_file->path());
    if (written && !gone)
        return;
    const QString failed = m_file->path();
    m_givenUp = std::move(m_file);
    const QString fallback = m_store.fallbackFolder();
    if (!m_inFallback && openIn(fallback)) {
        m_inFallback = true;
        supersede(failed);
        m_laterNotice =
            (gone ? QStringLiteral("Журнал прохождения %1 пропал: его папку удалили или "
                                   "переименовали. Он продолжен в папке %2")
                  : QStringLiteral("Журнал прохождения не удалось дописать в файле %1. Он "
                                   "продолжен в папке %2"))
                .arg(ResultFiles::shownPath(failed), ResultFiles::shownPath(fallback));
        return;
    }
    m_laterNotice = QStringLiteral("Журнал прохождения не удалось дописать в файле %1: он "
                                   "неполон. Отчёт записан как обычно")
                        .arg(ResultFiles::shownPath(failed));
}

// The journal left behind holds a part of the run that the new one holds whole: it is put aside,
// so that the run is recovered from the other alone. Where it cannot be renamed the recovery
// tells the two apart by the run's id.
void RunJournal::supersede(const QString& left)
{
    const std::optional<QString> stem =
        ResultFiles::stemOf(QFileInfo(left).fileName(), Kind::OpenJournal);
    if (!stem)
        return;
    const QString aside =
        QFileInfo(left).dir().filePath(ResultFiles::fileName(*stem, Kind::SupersededJournal));
    if (QFileInfo::exists(left) && m_store.moveKeepingEarlier(left, aside))
        m_givenUpAside = true;
}

void RunJournal::writeTimes(const QString& report, const RunRecord& run)
{
    const QString path = ResultFiles::beside(report, Kind::Report, Kind::Times);
    if (path.isEmpty() || !m_store.writeFile(path, TimesFile::write(responseTimes(m_events),
                                                                    TimesFile::Run::of(run))))
        m_laterNotice = QStringLiteral("Времена ответов не удалось сохранить в файле %1")
                            .arg(ResultFiles::shownPath(path));
}

void RunJournal::close(const QString& report)
{
    const std::optional<QString> stem =
        ResultFiles::stemOf(QFileInfo(report).fileName(), Kind::Report);
    // Each file that holds the run's journal, the one given up half-way too, takes the report's
    // stem in its folder. A report saved nowhere leaves them open: at the next start the run is
    // recovered from them.
    for (std::unique_ptr<JournalFile>* file : {&m_givenUp, &m_file}) {
        if (!*file)
            continue;
        const QString open = (*file)->path();
        (*file)->close();
        file->reset();
        if (stem && !(file == &m_givenUp && m_givenUpAside)) {
            m_store.moveKeepingEarlier(
                open, QFileInfo(open).dir().filePath(ResultFiles::fileName(*stem, Kind::Journal)));
        }
    }
    m_code.clear();
    if (!m_laterNotice.isEmpty())
        tell(m_laterNotice);
}

void RunJournal::tell(const QString& message)
{
    if (m_told)
        return;
    m_told = true;
    m_errors.showError(message);
}
