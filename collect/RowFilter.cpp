#include "RowFilter.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <algorithm>

namespace {

bool flaggedFor(const CollectedReport& report, const RowFilter& filter)
{
    return std::any_of(report.flags.cbegin(), report.flags.cend(), [&](const ReportFlag& flag) {
        return !(filter.latestPerCode && flag.kind == ReportFlag::Kind::SharedCode);
    });
}

template <typename Predicate>
qsizetype leaveOut(std::vector<CollectedReport>& reports, Predicate out)
{
    const auto kept = std::remove_if(reports.begin(), reports.end(), out);
    const auto count = static_cast<qsizetype>(reports.end() - kept);
    reports.erase(kept, reports.end());
    return count;
}

// Marks all but the newest report of each code; a code with a moment not read keeps them all.
std::vector<bool> olderRuns(const std::vector<CollectedReport>& reports, qsizetype& undated)
{
    QHash<QString, std::vector<std::size_t>> byCode;
    for (std::size_t i = 0; i < reports.size(); ++i)
        byCode[reports[i].run.code.toCaseFolded()].push_back(i);
    std::vector<bool> older(reports.size(), false);
    for (const std::vector<std::size_t>& group : std::as_const(byCode)) {
        if (group.size() < 2)
            continue;
        std::vector<QDateTime> moments;
        for (const std::size_t i : group)
            moments.push_back(runMoment(reports[i]));
        if (std::any_of(moments.cbegin(), moments.cend(),
                        [](const QDateTime& m) { return !m.isValid(); })) {
            undated += static_cast<qsizetype>(group.size());
            continue;
        }
        // Of equal moments the one read last stays.
        std::size_t newest = 0;
        for (std::size_t k = 1; k < group.size(); ++k) {
            if (moments[k] >= moments[newest])
                newest = k;
        }
        for (std::size_t k = 0; k < group.size(); ++k)
            older[group[k]] = k != newest;
    }
    return older;
}

} // namespace

QDateTime runMoment(const CollectedReport& report)
{
    QDate date = report.run.date;
    QTime time = report.run.startTime;
    // Without the station's regional formats: the forms its fallback writes, and ISO.
    for (const char* form : {"dd.MM.yyyy", "yyyy-MM-dd"}) {
        if (!date.isValid())
            date = QDate::fromString(report.dateText, QLatin1String(form));
    }
    for (const char* form : {"HH:mm:ss", "H:mm:ss"}) {
        if (!time.isValid())
            time = QTime::fromString(report.startText, QLatin1String(form));
    }
    return date.isValid() && time.isValid() ? QDateTime(date, time, Qt::UTC) : QDateTime();
}

RowSelection selectRows(std::vector<CollectedReport> reports, const RowFilter& filter)
{
    RowSelection selection;
    selection.read = static_cast<qsizetype>(reports.size());
    if (filter.onlyFinished) {
        selection.unfinished =
            leaveOut(reports, [](const CollectedReport& r) { return r.interrupted(); });
    }
    if (filter.excludeFlagged) {
        selection.flagged = leaveOut(
            reports, [&filter](const CollectedReport& r) { return flaggedFor(r, filter); });
    }
    if (filter.latestPerCode) {
        const std::vector<bool> older = olderRuns(reports, selection.undated);
        std::vector<CollectedReport> newest;
        for (std::size_t i = 0; i < reports.size(); ++i) {
            if (!older[i])
                newest.push_back(std::move(reports[i]));
        }
        selection.older = static_cast<qsizetype>(reports.size() - newest.size());
        reports = std::move(newest);
    }
    selection.reports = std::move(reports);
    return selection;
}

QString RowSelection::description() const
{
    const auto used = static_cast<qsizetype>(reports.size());
    QString text = QStringLiteral("использовано отчётов: %1").arg(used);
    if (used == read)
        return text;
    QStringList why;
    if (unfinished > 0)
        why << QStringLiteral("%1 прерванных").arg(unfinished);
    if (flagged > 0)
        why << QStringLiteral("%1 с пометками").arg(flagged);
    if (older > 0)
        why << QStringLiteral("%1 прежних прохождений тех же кодов").arg(older);
    return text + QStringLiteral(" из %1 (без %2)").arg(read).arg(why.join(QStringLiteral(", ")));
}
