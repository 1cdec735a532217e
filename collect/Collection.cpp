#include "Collection.h"

#include "CommandLine.h"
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
}

} // namespace

Collection collectReports(const QStringList& files, const ReportParser& parser,
                          const CollectProgress& progress, bool withTimes)
{
    Collection collection;
    collection.reports.reserve(static_cast<std::size_t>(files.size()));
    const qsizetype total = files.size();
    for (qsizetype i = 0; i < total; ++i) {
        ReadResult result = readReportFile(files[i], parser);
        if (result.ok()) {
            if (withTimes)
                readTimes(result.report);
            collection.reports.push_back(std::move(result.report));
        } else
            collection.refused.push_back(std::move(*result.error));
        if (progress)
            progress(i + 1, total);
    }
    flagSharedCodes(collection.reports);
    return collection;
}
