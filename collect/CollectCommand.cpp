#include "CollectCommand.h"

#include "CollectOptions.h"
#include "Collection.h"
#include "CommandLine.h"
#include "OutputTarget.h"
#include "Outputs.h"
#include "ReportFinder.h"
#include "ReportParser.h"
#include "RowFilter.h"
#include "ScaleSummary.h"
#include "StationLocale.h"

#include <QIODevice>
#include <algorithm>
#include <deque>

namespace CollectCommand {

namespace {

// Progress is shown only above this number: 300 files are read silently, 301 are not.
constexpr qsizetype ProgressFrom = 300;
// With 350 files the progress line is written at 100, 200, 300 and 350.
constexpr qsizetype ProgressEvery = 100;

// Messages are UTF-8 whatever --encoding says, since that option concerns only what `TableWriter`
// produces.
void say(QIODevice& err, const QString& text)
{
    err.write(text.toUtf8());
}

void fail(QIODevice& err, const QString& problem)
{
    say(err, QStringLiteral("orin-collect: %1\n").arg(problem));
}

// The outputs asked for, the table first; a message when one of them may not be written.
// Reports are never written over, whatever name or link leads to them, and no two outputs share
// a file.
std::optional<QString> checkOutputs(const CollectSettings& settings, std::vector<Output>& outputs)
{
    const auto add = [&](const Exporter* exporter, const QString& path, const QString& option) {
        outputs.push_back(
            {exporter,
             path.isEmpty() ? OutputTarget::standardOutput() : OutputTarget::inspect(path),
             option});
    };
    // The table goes out unless another output takes the standard output and -o is not given.
    if (!settings.output.isEmpty() || !settings.standardOutputTaken())
        add(settings.format, settings.output, QStringLiteral("-o"));
    for (const CollectSettings::Requested& requested : settings.requested)
        add(requested.exporter, requested.path, requested.option);
    return Outputs::problem(outputs);
}

// The files found, a batch per folder given (the files named, one more), each to be read with
// `formats`.
std::vector<ReportBatch> batchesOf(const FoundReports& found, const ReportParser* parser)
{
    std::vector<ReportBatch> batches;
    for (qsizetype i = 0; i < found.files.size(); ++i) {
        const QString& folder = found.folders[i];
        auto batch = std::find_if(batches.begin(), batches.end(),
                                  [&](const ReportBatch& b) { return b.station == folder; });
        if (batch == batches.end())
            batch = batches.insert(batches.end(), ReportBatch{{}, parser, folder});
        batch->files << found.files[i];
    }
    return batches;
}

// --locale auto: each batch's parser in the regional settings that read all its reports, kept
// in `parsers`; a batch that none reads alike is left out, refused.
std::vector<ReportBatch> withStationLocales(std::vector<ReportBatch> batches,
                                            std::deque<ReportParser>& parsers,
                                            std::vector<ReportError>& refused, QIODevice& err)
{
    std::vector<ReportBatch> chosen;
    for (ReportBatch& batch : batches) {
        const ReportParser plain;
        const Collection texts = collectReports({ReportBatch{batch.files, &plain, {}}}, {}, false);
        const StationLocale::Choice choice = StationLocale::choose(texts.reports);
        if (!choice.formats) {
            refused.push_back(
                {batch.station.isEmpty() ? batch.files.join(QStringLiteral(", ")) : batch.station,
                 0, choice.problem});
            continue;
        }
        say(err, (batch.station.isEmpty()
                      ? QStringLiteral("файлы, указанные отдельно, прочитаны в региональных "
                                       "настройках %1\n")
                            .arg(choice.name)
                      : QStringLiteral("папка %1 прочитана в региональных настройках %2\n")
                            .arg(CommandLine::quotedPath(batch.station), choice.name)));
        parsers.emplace_back(choice.formats);
        batch.parser = &parsers.back();
        chosen.push_back(std::move(batch));
    }
    return chosen;
}

Collection readReports(const FoundReports& found, const CollectSettings& settings, QIODevice& err)
{
    const qsizetype total = found.files.size();
    const bool showProgress = total > ProgressFrom;
    const auto progress = [&](qsizetype done, qsizetype all) {
        if (done % ProgressEvery == 0 || done == all)
            say(err, QStringLiteral("\rЧтение отчётов: %1 из %2").arg(done).arg(all));
    };
    const ReportParser parser(settings.formats);
    std::deque<ReportParser> parsers;
    std::vector<ReportError> unread;
    std::vector<ReportBatch> batches = batchesOf(found, &parser);
    if (settings.autoLocale)
        batches = withStationLocales(std::move(batches), parsers, unread, err);
    Collection collection = collectReports(
        batches, showProgress ? CollectProgress(progress) : nullptr, !settings.columns.plain);
    if (showProgress)
        say(err, QStringLiteral("\n"));
    collection.refused.insert(collection.refused.begin(), unread.begin(), unread.end());
    return collection;
}

// Tells what was refused and flagged; the number of reports flagged.
int tellRefusedAndFlagged(const FoundReports& found, const Collection& collection, QIODevice& err)
{
    for (const std::vector<ReportError>* list : {&found.refused, &collection.refused}) {
        for (const ReportError& refused : *list)
            say(err, QStringLiteral("отклонён: %1\n").arg(refused.text()));
    }
    int flagged = 0;
    for (const CollectedReport& report : collection.reports) {
        flagged += report.flags.empty() ? 0 : 1;
        for (const ReportFlag& flag : report.flags) {
            const ReportError place{report.sourceFile, flag.line, flag.message};
            say(err, QStringLiteral("пометка: %1\n").arg(place.text()));
        }
    }
    return flagged;
}

// Writes every output in turn; false when one failed, which ends the run.
bool writeOutputs(const std::vector<Output>& outputs, const ExportInput& input, QIODevice& out,
                  QIODevice& err)
{
    const OutputsWritten done = Outputs::write(outputs, input, out);
    for (const QString& note : done.notes)
        say(err, note + QLatin1Char('\n'));
    if (done.failure) {
        fail(err, *done.failure);
        return false;
    }
    if (done.lossy)
        say(err, Outputs::lossyNote() + QLatin1Char('\n'));
    return true;
}

} // namespace

int run(const QStringList& arguments, QIODevice& out, QIODevice& err)
{
    CollectSettings settings;
    CollectOptions::Parsed parsed = CollectOptions::Parsed::Run;
    if (const auto problem = CollectOptions::parse(arguments, settings, parsed, out)) {
        say(err, CommandLine::usageError(u"orin-collect", *problem));
        return Failed;
    }
    if (parsed == CollectOptions::Parsed::Done)
        return AllRead;

    const FoundReports found = findReports(settings.paths, settings.finder);
    if (!found.problems.isEmpty()) {
        for (const QString& problem : found.problems)
            fail(err, problem);
        return Failed;
    }
    std::vector<Output> outputs;
    if (const auto problem = checkOutputs(settings, outputs)) {
        fail(err, *problem);
        return Failed;
    }
    for (const ReportError& skipped : found.skipped)
        say(err, QStringLiteral("пропущен: %1\n").arg(skipped.text()));

    const Collection collection = readReports(found, settings, err);
    const int flagged = tellRefusedAndFlagged(found, collection, err);
    const std::size_t refusedCount = found.refused.size() + collection.refused.size();

    const std::vector<Column> columns = tableColumns(settings.columns);
    const RowSelection rows = selectRows(collection.reports, settings.rows);
    const auto by = std::find_if(columns.cbegin(), columns.cend(),
                                 [&](const Column& c) { return c.name == settings.groupBy; });
    const std::vector<GroupSummary> groups =
        summarizeGroups(rows.reports, by == columns.cend() ? nullptr : &*by);
    const ExportInput input{
        rows.reports, columns,          groups.front().scales, settings.table,
        groups,       settings.groupBy, rows.description(),    settings.chartRespondent};
    if (!writeOutputs(outputs, input, out, err))
        return Failed;

    if (rows.undated > 0)
        say(err, QStringLiteral("--latest-per-code: у %1 отчётов с общим кодом не прочитаны дата "
                                "или время начала, они оставлены все; укажите --locale\n")
                     .arg(rows.undated));
    QString kept = QString::number(rows.reports.size());
    if (static_cast<qsizetype>(rows.reports.size()) < rows.read)
        kept += QStringLiteral(" (%1)").arg(rows.description());
    say(err, QStringLiteral("Отчётов в таблице: %1, отклонено файлов: %2, отчётов с пометками: %3, "
                            "пропущено: %4\n")
                 .arg(kept)
                 .arg(refusedCount)
                 .arg(flagged)
                 .arg(found.skipped.size()));
    return refusedCount == 0 ? AllRead : SomeRefused;
}

} // namespace CollectCommand
