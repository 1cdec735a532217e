// The recovery of interrupted runs at start-up against the number of journals left open: 300,
// 3000 and 5000 journals of runs stopped at step 10, in a results folder on the disk of the
// folder given. Each count in a fresh folder; the time is the whole recovery (reading every
// journal, writing each run's report, times and closed journal), and per journal.

#include "Clock.h"
#include "InterruptedRuns.h"
#include "JournalLines.h"
#include "RecoveryMemory.h"
#include "ReportStore.h"
#include "RunRecord.h"
#include "SystemFileSystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

QByteArray journalOf(int n)
{
    RunRecord run;
    run.id = QUuid::createUuid();
    run.code = QStringLiteral("R-%1").arg(n);
    run.name = QStringLiteral("Петров И.И.");
    run.date = QDate(2026, 12, 22);
    run.startTime = QTime(9, 30);
    QByteArray bytes = JournalLines::line({.kind = RunEvent::Opened}, run);
    qint64 ms = 0;
    for (int step = 0; step < 10; ++step) {
        bytes +=
            JournalLines::line({.kind = RunEvent::StepShown, .us = ms * 1000, .step = step}, run);
        bytes += JournalLines::line(
            {.kind = RunEvent::PointChosen, .us = (ms += 900) * 1000, .step = step, .point = 1},
            run);
        bytes += JournalLines::line(
            {.kind = RunEvent::Continued, .us = (ms += 300) * 1000, .step = step}, run);
    }
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString base = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    std::printf("%-10s %10s %14s\n", "journals", "seconds", "ms per journal");
    for (const int count : {300, 3000, 5000}) {
        const QTemporaryDir dir(base + QStringLiteral("/orin-bench-recovery-XXXXXX"));
        const QString results = dir.filePath(QStringLiteral("Results"));
        if (!dir.isValid() || !QDir().mkpath(results)) {
            std::fprintf(stderr, "orin-bench-recovery: no scratch folder in %s\n",
                         qPrintable(base));
            return 1;
        }
        for (int n = 0; n < count; ++n) {
            QFile journal(results + QStringLiteral("/R-%1.ZK.open.journal.txt").arg(n));
            if (!journal.open(QIODevice::WriteOnly) || journal.write(journalOf(n)) < 0)
                return 1;
        }
        const ReportStore store(results, dir.filePath(QStringLiteral("spare")), systemFileSystem());
        const SystemClock clock;
        QElapsedTimer timer;
        timer.start();
        const InterruptedRuns::Outcome outcome =
            InterruptedRuns(store, systemFileSystem(), clock, RegionalFormats{},
                            RecoveryMemory(dir.filePath(QStringLiteral("station"))))
                .recover();
        const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        if (outcome.runs.size() != count) {
            std::fprintf(stderr, "orin-bench-recovery: %lld of %d recovered\n",
                         static_cast<long long>(outcome.runs.size()), count);
            return 1;
        }
        std::printf("%-10d %10.2f %14.2f\n", count, seconds, seconds * 1000 / count);
    }
    return 0;
}
