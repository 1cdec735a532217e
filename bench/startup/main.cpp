// Cold start and memory of the station against the floor, measured from outside: the programs
// are spawned under the bench's X server and watched through XDamage, and driven by XTest keys.
//
//   orin-bench-startup <station> <floor> [cold-start runs] [memory runs]
//
// The station is driven through a whole run, so it writes a report beside its executable:
// run it from a copy in a scratch folder.

#include "AnswerPlan.h"
#include "FigureRow.h"
#include "ProgramRun.h"
#include "ResultFiles.h"
#include "Samples.h"
#include "XClient.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

using namespace std::chrono_literals;

namespace {

constexpr const char* ReportCode = "17";

struct Program
{
    std::string path;
    bool station = false;
};

double msBetween(BenchClock::time_point from, BenchClock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The first drawing into a window of the main window's size: the first frame on screen.
std::optional<XClient::Event> firstFrame(XClient& x, BenchClock::time_point deadline)
{
    while (const std::optional<XClient::Event> event = x.next(deadline)) {
        if (event->kind == XClient::Event::Kind::Damaged && event->windowWidth >= 400 &&
            event->windowHeight >= 300)
            return event;
    }
    return std::nullopt;
}

// Types one step and waits until the screen has settled after it.
bool step(XClient& x, const std::string& key, const std::string& modifier = {})
{
    if (!x.tap(key, modifier))
        return false;
    return x.waitQuiet(60ms, BenchClock::now() + 5s);
}

bool answerItems(XClient& x, int items)
{
    for (int n = 1; n <= items; ++n) {
        if (!step(x, std::to_string(AnswerPlan::pointFor(n))) || !step(x, "Return"))
            return false;
    }
    return true;
}

// From the sign-in screen to item 1: the window menu's About item, OK, the respondent's code
// and name, the example.
bool stationToFirstItem(XClient& x)
{
    return step(x, "space", "Alt_L") && step(x, "Down") && step(x, "Return") && step(x, "Return") &&
           step(x, "1") && step(x, "7") && step(x, "Tab") && step(x, "x") && step(x, "Return") &&
           step(x, "4") && step(x, "Return");
}

struct MemoryAt
{
    ProgramRun::Memory firstItem, thanks;
};

std::optional<MemoryAt> measureMemory(XClient& x, const Program& program)
{
    const QString name =
        ResultFiles::fileName(QString::fromLatin1(ReportCode), ResultFiles::Kind::Report);
    const std::filesystem::path report =
        std::filesystem::path(program.path).parent_path() / "Results" / name.toStdString();
    std::filesystem::remove(report);

    x.drain();
    ProgramRun run(program.path);
    const std::optional<XClient::Event> frame = firstFrame(x, BenchClock::now() + 20s);
    if (!frame || !x.waitQuiet(300ms, BenchClock::now() + 10s))
        return std::nullopt;
    x.focus(frame->window);
    if (program.station && !stationToFirstItem(x))
        return std::nullopt;
    if (!program.station && !(step(x, "4") && step(x, "Return")))
        return std::nullopt;
    // Whatever was put off until after the first frame (the sounds) has had time to load.
    std::this_thread::sleep_for(1s);
    MemoryAt memory;
    memory.firstItem = run.memory();

    if (!answerItems(x, AnswerPlan::Items))
        return std::nullopt;
    if (!step(x, "Return")) // the personal data, left as they are
        return std::nullopt;
    std::this_thread::sleep_for(1s);
    memory.thanks = run.memory();
    if (program.station && !std::filesystem::exists(report)) {
        std::fprintf(stderr, "bench: the station wrote no report; it did not reach the end\n");
        return std::nullopt;
    }
    return memory;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <station> <floor> [cold-start runs] [memory runs]\n",
                     argv[0]);
        return 2;
    }
    const Program station{argv[1], true};
    const Program floor{argv[2], false};
    const int startRuns = argc > 3 ? std::stoi(argv[3]) : 15;
    const int memoryRuns = argc > 4 ? std::stoi(argv[4]) : 3;

    std::unique_ptr<XClient> x = XClient::open();
    if (!x)
        return 1;
    x->watchTopLevels();

    Samples startStation, startFloor;
    for (int run = 0; run < startRuns; ++run) {
        for (const Program* program : {&station, &floor}) {
            x->drain();
            const auto spawned = BenchClock::now();
            ProgramRun process(program->path);
            const std::optional<XClient::Event> frame = firstFrame(*x, spawned + 20s);
            if (!process.started() || !frame) {
                std::fprintf(stderr, "bench: %s showed no window\n", program->path.c_str());
                return 1;
            }
            (program->station ? startStation : startFloor).add(msBetween(spawned, frame->at));
        }
        std::this_thread::sleep_for(100ms);
    }
    FigureRow{"cold start, median", "ms", startStation.median(), startFloor.median(), 1.3, {}}
        .print();
    FigureRow{"cold start, spread (IQR)", "ms", startStation.spread(), startFloor.spread(), {}, {}}
        .print();

    Samples memory[2][4];
    for (int run = 0; run < memoryRuns; ++run) {
        for (const Program* program : {&station, &floor}) {
            const std::optional<MemoryAt> m = measureMemory(*x, *program);
            if (!m) {
                std::fprintf(stderr, "bench: could not drive %s through a run\n",
                             program->path.c_str());
                return 1;
            }
            Samples* figures = memory[program->station ? 0 : 1];
            figures[0].add(m->firstItem.peakRssMiB);
            figures[1].add(m->firstItem.pssMiB);
            figures[2].add(m->thanks.peakRssMiB);
            figures[3].add(m->thanks.pssMiB);
        }
    }
    const char* names[] = {"peak RSS at first item", "PSS at first item", "peak RSS at thank-you",
                           "PSS at thank-you"};
    for (int i = 0; i < 4; ++i)
        FigureRow{names[i], "MiB", memory[0][i].median(), memory[1][i].median(), 1.3, {}}.print();
    return 0;
}
