// The core alone: whole runs, from the sign-in through Start and the 36 answers to the report
// bytes, as many as fit in a second. No screen, no disk.

#include "Clock.h"
#include "ErrorBox.h"
#include "FigureRow.h"
#include "KeyHandling.h"
#include "Platform.h"
#include "RegionalFormats.h"
#include "Report.h"
#include "ReportStore.h"
#include "StationCore.h"
#include "SystemFileSystem.h"

#include <benchmark/benchmark.h>
#include <iostream>

namespace {

class SilentPlatform final : public SoundPlayer,
                             public KeyboardLayouts,
                             public Taskbar,
                             public Pointer,
                             public WindowMenu,
                             public WindowGuard
{
public:
    void play(Sound) override {}
    void activate(KeyboardLayout) override {}
    void giveBack() override {}
    bool hide() override { return true; }
    void show() override {}
    void moveMouseTo(std::uint16_t, std::uint16_t) override {}
    void appendItem(const QString&, int) override {}
    void keepInFront(bool) override {}

    Platform platform() { return Platform{*this, *this, *this, *this, *this, *this}; }
};

// Counts errors and information alike; wholeRun takes a count other than 0 as a failed run.
class CountingErrorBox final : public ErrorBox
{
public:
    void showError(const QString&) override { ++count; }
    void showInformation(const QString&) override { ++count; }
    int count = 0;
};

// The real report, except that the finished report stops at its bytes instead of the file.
class BytesReport final : public RunReport
{
public:
    explicit BytesReport(Report& report) : m_report(report) {}

    void appendHeader(const RunRecord& run) override { m_report.appendHeader(run); }
    void computeScaleScores(RunRecord& run) override { m_report.computeScaleScores(run); }
    void appendTimes(const RunRecord& run) override { m_report.appendTimes(run); }
    void appendBody(const RunRecord& run) override { m_report.appendBody(run); }
    QString writeReport(const RunRecord&) override
    {
        bytes = Report::encodeLines(m_report.lines());
        return QString();
    }

    QByteArray bytes;

private:
    Report& m_report;
};

struct Run
{
    SystemClock clock;
    SilentPlatform platform;
    CountingErrorBox errors;
    ReportStore store{QString(), QString(), systemFileSystem()};
    OperatorCredentials credentials;
    Report report{clock, RegionalFormats::fromSystem(), store, errors};
    BytesReport bytes{report};
    StationCore core{StationPorts{bytes, clock, platform.platform(), credentials, errors}};

    void send(const StationEvent& event) { core.station.handle(event); }

    void signInAndIdentify()
    {
        send(StationEvent{StationEvent::Start});
        send(StationEvent::systemCommand(AboutCommand));
        send(StationEvent{StationEvent::AboutOk});
        send(StationEvent::userOrCodeTyped(QStringLiteral("К-17")));
        send(StationEvent::passwordOrNameTyped(QStringLiteral("Ёлкина А.Б.")));
    }

    void answer(char digit)
    {
        send(StationEvent::key(digitKey(digit - '0')));
        send(StationEvent::key(EnterKey));
    }
};

void wholeRun(benchmark::State& bench)
{
    for (auto _ : bench) {
        Run run;
        run.signInAndIdentify();
        run.send(StationEvent::key(EnterKey)); // Start
        run.answer('4');                       // the example
        for (int n = 1; n <= 36; ++n)
            run.answer(char('1' + n % 3));
        run.send(StationEvent::key(EnterKey)); // the personal data: the finish
        if (run.bytes.bytes.isEmpty() || run.errors.count) {
            bench.SkipWithError("the run wrote no report");
            break;
        }
        benchmark::DoNotOptimize(run.bytes.bytes.data());
    }
    bench.SetItemsProcessed(bench.iterations());
}

// Google Benchmark's own report goes to stderr; the median run makes the table's line.
class FigureReporter final : public benchmark::ConsoleReporter
{
public:
    // Run here is the reporter's own result type, inherited from the library, and not the station
    // struct above.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // The adjusted time is per iteration in the bench's unit: a median of 250 microseconds
            // gives 1e6 / 250 = 4000 runs a second.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                perSecond =
                    benchmark::GetTimeUnitMultiplier(run.time_unit) / run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    double perSecond = 0;
};

} // namespace

// The library works out a median only over repeated runs, so FigureReporter needs the repetitions
// to get its figure.
BENCHMARK(wholeRun)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->Repetitions(5);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    FigureReporter reporter;
    reporter.SetOutputStream(&std::cerr);
    reporter.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Still 0 when no median was reported, for instance when a filter on the command line leaves
    // the bench out.
    if (reporter.perSecond <= 0)
        return 1;
    FigureRow{"core whole runs (to report bytes)", "runs/s", reporter.perSecond, {}, {}, {}}
        .print();
    return 0;
}
