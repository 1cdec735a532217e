#include "CollectCommand.h"
#include "ResultFiles.h"
#include "SampleRespondent.h"
#include "StationReports.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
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
        // A FILETIME counts units of 100 ns in two 32-bit halves, so the high half weighs 2^32: a
        // low half of 10,000,000 with a high half of 0 is 1 second.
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

// A mix of runs: both decimal separators; every choice made, none made with the text fields
// left as the station's placeholder, or the personal data skipped.
StationRun runNumber(int i)
{
    StationRun run;
    run.code = QStringLiteral("R%1").arg(i, 5, 10, QLatin1Char('0'));
    run.answers = StationReports::varied(i);
    // At the default 10,000 runs the lengths lie from 300,000 to 1,199,999 ms; run 1 gets 307,919.
    run.durationMs = 300'000 + (i * 7919) % 900'000;
    // Of six numbers in a row, three are even, one is an odd multiple of 3 and gets placeholders,
    // and two keep the defaults: 0, 2, 4, then 3, then 1 and 5.
    if (i % 2 == 0) {
        run.formats = RegionalFormats::fromLocale(QLocale("ru_RU"));
        run.personal = SampleRespondent::everyChoice();
    } else if (i % 3 == 0) {
        for (QString PersonalData::*text : PersonalTexts)
            run.personal.*text = QString::fromUtf8(FieldPlaceholder);
    }
    return run;
}

struct Timing
{
    double cpuMs = 0;
    qint64 wallMs = 0;
};

struct Case
{
    const char* what;
    QStringList options;
    double markCpuMs; // 0: none
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 10'000;
    const int rounds = argc > 2 ? std::max(1, QString::fromLocal8Bit(argv[2]).toInt()) : 5;

    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "bench_collect: no temporary folder\n");
        return 2;
    }
    const QString results = dir.filePath(QStringLiteral("Results"));
    QDir().mkpath(results);
    for (int i = 0; i < count; ++i) {
        const StationRun run = runNumber(i);
        QFile file(results + QLatin1Char('/') +
                   ResultFiles::fileName(run.code, ResultFiles::Kind::Report));
        if (!file.open(QIODevice::WriteOnly) || file.write(StationReports::bytes(run)) < 0) {
            std::fprintf(stderr, "bench_collect: cannot write the reports\n");
            return 2;
        }
    }

    const QString csv = dir.filePath(QStringLiteral("table.csv"));
    const QString xlsx = dir.filePath(QStringLiteral("table.xlsx"));
    const QString chart = dir.filePath(QStringLiteral("profiles.svg"));
    const std::vector<Case> cases{
        {"table (CSV)", {QStringLiteral("-o"), csv}, 0},
        {"table, summary, chart (CSV)",
         {QStringLiteral("-o"), csv, QStringLiteral("--summary"), QStringLiteral("--chart"), chart},
         0},
        {"workbook, summary, chart (xlsx)",
         {QStringLiteral("--format"), QStringLiteral("xlsx"), QStringLiteral("-o"), xlsx,
          QStringLiteral("--summary"), QStringLiteral("--chart"), chart},
         1000},
    };

    std::printf("bench_collect: %d reports written by the station's writer; CPU and wall time of "
                "orin-collect in this process, median of %d rounds (the first round apart)\n",
                count, rounds);
    bool missed = false;
    for (const Case& c : cases) {
        std::vector<Timing> timings;
        for (int round = 0; round <= rounds; ++round) {
            QBuffer out;
            QBuffer err;
            out.open(QIODevice::WriteOnly);
            err.open(QIODevice::WriteOnly);
            QElapsedTimer wall;
            const double cpuBefore = processCpuSeconds();
            wall.start();
            const int status = CollectCommand::run(QStringList{QStringLiteral("orin-collect")} +
                                                       c.options + QStringList{results},
                                                   out, err);
            Timing t{(processCpuSeconds() - cpuBefore) * 1000.0, wall.elapsed()};
            if (status != CollectCommand::AllRead) {
                std::fprintf(stderr, "bench_collect: %s failed (%d):\n%s", c.what, status,
                             err.data().constData());
                return 1;
            }
            timings.push_back(t);
        }
        const Timing first = timings.front();
        std::vector<Timing> warm(timings.begin() + 1, timings.end());
        std::sort(warm.begin(), warm.end(),
                  [](const Timing& a, const Timing& b) { return a.cpuMs < b.cpuMs; });
        const Timing median = warm[warm.size() / 2];
        QString mark;
        if (c.markCpuMs > 0) {
            const bool ok = median.cpuMs <= c.markCpuMs;
            missed = missed || !ok;
            mark = QStringLiteral("  mark <= %1 ms CPU: %2")
                       .arg(c.markCpuMs)
                       .arg(ok ? QStringLiteral("ok") : QStringLiteral("MISSED"));
        }
        std::printf("  %-32s %5.0f ms CPU %5lld ms wall (first round %4.0f ms CPU)%s\n", c.what,
                    median.cpuMs, static_cast<long long>(median.wallMs), first.cpuMs,
                    qPrintable(mark));
    }
    std::printf("  sizes: table %.1f MB, workbook %.1f MB, chart %.1f MB\n",
                static_cast<double>(QFileInfo(csv).size()) / 1e6,
                static_cast<double>(QFileInfo(xlsx).size()) / 1e6,
                static_cast<double>(QFileInfo(chart).size()) / 1e6);
    return missed ? 1 : 0;
}
