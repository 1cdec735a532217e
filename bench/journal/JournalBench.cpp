// The run journal on the disk of the folder given (the results folder's, in a station): the time
// each line takes on the station's thread (one unbuffered write), and the syncs that take the
// lines onto the disk against a power cut, on the journal's own thread. The lines are those of
// whole runs, one every 10 ms: faster than any respondent answers, slower than a sync here.

#include "FigureRow.h"
#include "JournalFile.h"
#include "JournalLines.h"
#include "RunRecord.h"
#include "Samples.h"
#include "SystemFileSystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>

namespace {

constexpr int Runs = 3;
constexpr int GapMs = 10;

// The lines of one run with every point chosen once, as the journal writes them.
QList<QByteArray> runLines()
{
    RunRecord run;
    run.code = QStringLiteral("B-1");
    run.name = QStringLiteral("Петров И.И.");
    run.date = QDate(2026, 12, 22);
    run.startTime = QTime(9, 30);
    QList<RunEvent> events{{.kind = RunEvent::Opened}, {.kind = RunEvent::StepShown}};
    qint64 us = 0;
    for (int step = 0; step <= Resource::PersonalDataStep; ++step) {
        if (step < Resource::PersonalDataStep)
            events << RunEvent{
                .kind = RunEvent::PointChosen, .us = us += 900'317, .step = step, .point = 1};
        events << RunEvent{.kind = RunEvent::Continued, .us = us += 300'052, .step = step};
        if (step < Resource::PersonalDataStep)
            events << RunEvent{.kind = RunEvent::StepShown, .us = us, .step = step + 1};
    }
    events << RunEvent{.kind = RunEvent::Finished, .us = us, .text = QStringLiteral("B-1.ZK.txt")};
    QList<QByteArray> lines;
    for (const RunEvent& event : events)
        lines << JournalLines::line(event, run);
    return lines;
}

void row(const char* name, const char* unit, double value)
{
    FigureRow{name, unit, value, std::nullopt, std::nullopt, std::nullopt}.print();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString base = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    const QTemporaryDir dir(base + QStringLiteral("/orin-bench-journal-XXXXXX"));
    if (!dir.isValid()) {
        std::fprintf(stderr, "orin-bench-journal: no scratch folder in %s\n", qPrintable(base));
        return 1;
    }
    const QList<QByteArray> lines = runLines();
    Samples appendUs;
    JournalFile::SyncCost cost;
    int written = 0;
    for (int run = 0; run < Runs; ++run) {
        JournalFile journal(systemFileSystem());
        if (!journal.create(dir.filePath(QStringLiteral("B-%1.ZK.open.journal.txt").arg(run)))) {
            std::fprintf(stderr, "orin-bench-journal: cannot create a journal in %s\n",
                         qPrintable(dir.path()));
            return 1;
        }
        for (const QByteArray& line : lines) {
            QElapsedTimer timer;
            timer.start();
            if (!journal.append(line)) {
                std::fprintf(stderr, "orin-bench-journal: a line was not written\n");
                return 1;
            }
            appendUs.add(static_cast<double>(timer.nsecsElapsed()) / 1000.0);
            ++written;
            QThread::msleep(GapMs);
        }
        journal.close();
        const JournalFile::SyncCost c = journal.syncCost();
        cost.syncs += c.syncs;
        cost.totalUs += c.totalUs;
        cost.longestUs = std::max(cost.longestUs, c.longestUs);
    }
    row("journal line on the station's thread, median", "us", appendUs.median());
    row("journal line on the station's thread, p99", "us", appendUs.quantile(0.99));
    row("journal line on the station's thread, max", "us", appendUs.max());
    row("journal sync on its own thread, mean", "ms",
        cost.syncs > 0 ? static_cast<double>(cost.totalUs) / cost.syncs / 1000.0 : 0.0);
    row("journal sync on its own thread, longest", "ms",
        static_cast<double>(cost.longestUs) / 1000.0);
    row("journal syncs per line", "", static_cast<double>(cost.syncs) / written);
    return 0;
}
