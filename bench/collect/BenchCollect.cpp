#include "CollectCommand.h"
#include "SampleRespondent.h"
#include "StationReports.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/resource.h>
#endif

namespace {

// Processor time of this process so far, user and system, in seconds.
double processCpuSeconds()
{
#ifdef Q_OS_WIN
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    const auto seconds = [](const FILETIME& t) {
        return (static_cast<double>(t.dwHighDateTime) * 4294967296.0 + t.dwLowDateTime) * 1e-7;
    };
    return seconds(kernel) + seconds(user);
#else
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
#endif
}

// A mix of runs: both decimal separators, with and without personal data.
StationRun runNumber(int i)
{
    StationRun run;
    run.code = QStringLiteral("R%1").arg(i, 5, 10, QLatin1Char('0'));
    run.answers = StationReports::varied(i);
    run.durationMs = 300'000 + (i * 7919) % 900'000;
    if (i % 2 == 0) {
        run.formats = RegionalFormats::fromLocale(QLocale("ru_RU"));
        run.personal = SampleRespondent::everyChoice();
    }
    return run;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 10'000;

    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "bench_collect: no temporary folder\n");
        return 2;
    }
    const QString results = dir.filePath(QStringLiteral("Results"));
    QDir().mkpath(results);
    for (int i = 0; i < count; ++i) {
        const StationRun run = runNumber(i);
        QFile file(results + QLatin1Char('/') + run.code + QStringLiteral(".ZK.txt"));
        if (!file.open(QIODevice::WriteOnly) || file.write(StationReports::bytes(run)) < 0) {
            std::fprintf(stderr, "bench_collect: cannot write the reports\n");
            return 2;
        }
    }

    const QString table = dir.filePath(QStringLiteral("table.csv"));
    QBuffer out;
    QBuffer err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    QElapsedTimer wall;
    const double cpuBefore = processCpuSeconds();
    wall.start();
    const int status = CollectCommand::run(
        {QStringLiteral("orin-collect"), QStringLiteral("-o"), table, results}, out, err);
    const qint64 wallMs = wall.elapsed();
    const double cpuMs = (processCpuSeconds() - cpuBefore) * 1000.0;

    if (status != CollectCommand::AllRead) {
        std::fprintf(stderr, "bench_collect: collection failed (%d):\n%s", status,
                     err.data().constData());
        return 1;
    }
    std::printf("bench_collect: %d reports collected into a %.1f MB table in %lld ms wall, "
                "%.0f ms CPU (%.1f us CPU per report)\n",
                count, static_cast<double>(QFileInfo(table).size()) / 1e6,
                static_cast<long long>(wallMs), cpuMs, cpuMs * 1000.0 / count);
    return 0;
}
