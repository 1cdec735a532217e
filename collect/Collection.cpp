#include "Collection.h"

#include "CommandLine.h"
#include "ReportParser.h"

#include <QHash>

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
            reports[i].flags.push_back(ReportFlag{CodeLine, message});
        }
    }
}

} // namespace

Collection collectReports(const QStringList& files, const ReportParser& parser,
                          const CollectProgress& progress)
{
    Collection collection;
    collection.reports.reserve(static_cast<std::size_t>(files.size()));
    const qsizetype total = files.size();
    for (qsizetype i = 0; i < total; ++i) {
        ReadResult result = readReportFile(files[i], parser);
        if (result.ok())
            collection.reports.push_back(std::move(result.report));
        else
            collection.refused.push_back(std::move(*result.error));
        if (progress)
            progress(i + 1, total);
    }
    flagSharedCodes(collection.reports);
    return collection;
}
