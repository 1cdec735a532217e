#include "Collection.h"

#include "CommandLine.h"
#include "JournalLines.h"
#include "ReportParser.h"
#include "ResultFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <optional>

namespace {

constexpr qsizetype MaxNamedFiles = 3;
constexpr int CodeLine = 2;

void flagSharedCodes(std::vector<CollectedReport>& reports)
{
    QHash<QString, std::vector<std::size_t>> byCode;
    for (std::size_t i = 0; i < reports.size(); ++i)
        byCode[reports[i].run.code.toCaseFolded()].push_back(i);
    for (const std::vector<std::size_t>& group : std::as_const(byCode)) {
        if (group.size() < 2)
            continue;
        for (const std::size_t i : group) {
            QStringList others;
            for (const std::size_t j : group) {
                if (j != i && others.size() < MaxNamedFiles)
                    others << CommandLine::quoted(reports[j].sourceFile);
            }
            const qsizetype more = static_cast<qsizetype>(group.size()) - 1 - others.size();
            QString message =
                QStringLiteral("код «%1» есть и в других отчётах: ").arg(reports[i].run.code) +
                others.join(QStringLiteral(", "));
            if (more > 0)
                message += QStringLiteral(" и ещё %1").arg(more);
            reports[i].flags.push_back(ReportFlag{CodeLine, message, ReportFlag::Kind::SharedCode});
        }
    }
}

// Two reports of one run (a copy of a report, or a run both recovered and saved) cannot be told
// apart by their run id: each is flagged with the others.
void flagSharedRuns(std::vector<CollectedReport>& reports)
{
    QHash<QString, std::vector<std::size_t>> byRun;
    for (std::size_t i = 0; i < reports.size(); ++i)
        byRun[reports[i].runId].push_back(i);
    for (const std::vector<std::size_t>& group : std::as_const(byRun)) {
        for (const std::size_t i : group) {
            QStringList others;
            for (const std::size_t j : group) {
                if (j != i && others.size() < MaxNamedFiles)
                    others << CommandLine::quoted(reports[j].sourceFile);
            }
            if (others.isEmpty())
                continue;
            reports[i].flags.push_back(
                ReportFlag{0,
                           QStringLiteral("прохождение %1 то же, что в отчётах: %2")
                               .arg(reports[i].runId, others.join(QStringLiteral(", "))),
                           ReportFlag::Kind::Content});
        }
    }
}

// The run id in the opening line of the run's journal beside the report; empty without one.
QString journalRunId(const CollectedReport& report)
{
    using ResultFiles::Kind;
    const QString path = report.interrupted()
                             ? ResultFiles::beside(report.sourceFile, Kind::InterruptedReport,
                                                   Kind::InterruptedJournal)
                             : ResultFiles::beside(report.sourceFile, Kind::Report, Kind::Journal);
    QFile file(path);
    // Only a regular file is opened: a pipe could block the run.
    if (path.isEmpty() || !QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return QString();
    constexpr qint64 MaxOpeningLine = 4096;
    QByteArray line = file.readLine(MaxOpeningLine);
    if (line.endsWith('\n'))
        line.chop(1);
    RunRecord run;
    const std::optional<RunEvent> opening = JournalLines::parse(QString::fromUtf8(line), run);
    if (!opening || opening->kind != RunEvent::Opened || run.id.isNull())
        return QString();
    return run.id.toString(QUuid::WithoutBraces);
}

// No times file comes near this: it is about 1.5 kB.
constexpr qint64 MaxTimesBytes = 64 * 1024;

// Why the entry at the times file's name is no times file to read, or nothing when it is a
// regular file (through links too). A pipe is never opened: it could block the run.
std::optional<QString> notATimesFile(const QFileInfo& info)
{
    if (info.isSymLink() && !info.exists())
        return QStringLiteral("ссылка на файл, которого нет");
    if (info.isDir())
        return QStringLiteral("это папка, а не файл");
    if (!info.isFile())
        return QStringLiteral("не обычный файл (канал, устройство или сокет): не читается");
    return std::nullopt;
}

// The times file beside the report, when there is one; a flag when it does not do.
void readTimes(CollectedReport& report)
{
    using ResultFiles::Kind;
    const Kind kind = report.interrupted() ? Kind::InterruptedReport : Kind::Report;
    const QString path = ResultFiles::beside(
        report.sourceFile, kind, report.interrupted() ? Kind::InterruptedTimes : Kind::Times);
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return;
    const auto leaveOut = [&](const QString& why) {
        report.flags.push_back(ReportFlag{
            0,
            QStringLiteral("времена ответов %1 не взяты: %2").arg(CommandLine::quoted(path), why),
            ReportFlag::Kind::Times});
    };
    if (const std::optional<QString> why = notATimesFile(info))
        return leaveOut(*why);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return leaveOut(QStringLiteral("не удалось открыть файл: ") +
                        CommandLine::fileProblem(file));
    if (file.size() > MaxTimesBytes)
        return leaveOut(QStringLiteral("файл слишком велик"));
    QString problem;
    const std::optional<TimesFile::Contents> contents = TimesFile::read(file.readAll(), problem);
    if (!contents)
        return leaveOut(problem);
    const ResponseTimes* times = &contents->times;
    for (int step = 1; step <= Resource::LastQuestionStep; ++step) {
        const int timed = (*times)[static_cast<std::size_t>(step)].point;
        const int answered = report.run.answers[static_cast<std::size_t>(step)];
        if (timed != answered)
            return leaveOut(QStringLiteral("они не от этого отчёта: на вопрос %1 там балл %2, в "
                                           "отчёте %3")
                                .arg(step)
                                .arg(timed)
                                .arg(answered));
    }
    report.times = std::make_shared<const ResponseTimes>(*times);
    if (!contents->run.id.isEmpty())
        report.runId = contents->run.id;
}

} // namespace

Collection collectReports(const QStringList& files, const ReportParser& parser,
                          const CollectProgress& progress, bool withTimes)
{
    return collectReports({ReportBatch{files, &parser, QString()}}, progress, withTimes);
}

Collection collectReports(const std::vector<ReportBatch>& batches, const CollectProgress& progress,
                          bool withTimes)
{
    Collection collection;
    qsizetype total = 0;
    for (const ReportBatch& batch : batches)
        total += batch.files.size();
    collection.reports.reserve(static_cast<std::size_t>(total));
    qsizetype done = 0;
    for (const ReportBatch& batch : batches) {
        for (const QString& file : batch.files) {
            ReadResult result = readReportFile(file, *batch.parser);
            if (result.ok()) {
                CollectedReport& report = result.report;
                report.station = batch.station;
                if (withTimes)
                    readTimes(report);
                if (const QString id = journalRunId(report); !id.isEmpty())
                    report.runId = id;
                collection.reports.push_back(std::move(report));
            } else {
                collection.refused.push_back(std::move(*result.error));
            }
            if (progress)
                progress(++done, total);
        }
    }
    flagSharedCodes(collection.reports);
    flagSharedRuns(collection.reports);
    return collection;
}
