// Answer latency of the station against the floor: each window is built in this process and
// answered through a whole run by real key events (XTest); a key's latency is the time from
// sending it to the first drawing into the place where its result shows (XDamage): the chosen
// point for a digit, the next item (or the personal data, or the thank-you text) for Enter.
// Enter is reported by what it brings, each kind in a row of its own.
//
//   orin-bench-latency [rounds [station|floor]]
//   orin-bench-latency --one station|floor [rounds]
//
// Rounds alternate station and floor, each window in a fresh process of its own, so that both
// start every round as a respondent's run starts: no font, glyph or style picture loaded by the
// other or by an earlier round. Naming one of them runs only that one; --one runs its rounds in
// this process and prints the samples (for a profiler). BENCH_VERBOSE=1 prints every step's
// latencies.

#include "AnswerPlan.h"
#include "FigureRow.h"
#include "FontSetup.h"
#include "OnGui.h"
#include "Parts.h"
#include "ProjectVersion.h"
#include "Samples.h"
#include "Subject.h"
#include "XClient.h"

#include <QApplication>
#include <QProcess>
#include <QWidget>
#include <X11/Xlib.h>
#include <array>
#include <cstdio>
#include <thread>

using namespace std::chrono_literals;

namespace {

// What an Enter brings, one row of the table each.
enum class EnterKind
{
    SamePart,     // the next item of the same part
    NewPart,      // a new part: its instruction, scale and captions, question or job boxes
    PersonalData, // the personal-data form and its instruction
    ThankYou,     // the thank-you text
};
constexpr std::array<EnterKind, 4> EnterKinds{EnterKind::SamePart, EnterKind::NewPart,
                                              EnterKind::PersonalData, EnterKind::ThankYou};

EnterKind enterKindOf(int reached)
{
    if (reached == Resource::PersonalDataStep)
        return EnterKind::PersonalData;
    if (reached == Resource::FinishStep)
        return EnterKind::ThankYou;
    return Resource::partOfStep(reached)->firstStep == reached ? EnterKind::NewPart
                                                               : EnterKind::SamePart;
}

const char* rowName(EnterKind kind)
{
    switch (kind) {
    case EnterKind::SamePart:
        return "Enter, next item of the same part";
    case EnterKind::NewPart:
        return "Enter, a new part";
    case EnterKind::PersonalData:
        return "Enter, the personal data";
    case EnterKind::ThankYou:
        return "Enter, the thank-you";
    }
    return "";
}

struct Latencies
{
    Samples digit;
    std::array<Samples, EnterKinds.size()> enter;

    Samples& of(EnterKind kind) { return enter[static_cast<std::size_t>(kind)]; }
};

class Rig
{
public:
    explicit Rig(XClient& x) : m_x(x) {}

    // The time from the key to the first drawing into `area` of the window, in ms; none if
    // nothing was drawn there in time.
    std::optional<double> press(const std::string& key, const QRect& area)
    {
        m_x.waitQuiet(25ms, BenchClock::now() + 2s);
        const XClient::Rect target{area.x(), area.y(), area.width(), area.height()};
        const auto sent = BenchClock::now();
        if (!m_x.tap(key))
            return std::nullopt;
        while (const auto event = m_x.next(sent + 3s)) {
            if (event->kind == XClient::Event::Kind::Damaged && event->window == m_window &&
                event->area.intersects(target))
                return std::chrono::duration<double, std::milli>(event->at - sent).count();
        }
        std::fprintf(stderr, "bench: nothing was drawn after the key %s\n", key.c_str());
        return std::nullopt;
    }

    bool run(std::unique_ptr<Subject> (*make)(), Latencies& into)
    {
        m_window = onGui([&] {
            m_subject = make();
            return m_subject->window()->winId();
        });
        m_x.watchDamage(m_window);
        m_x.waitQuiet(300ms, BenchClock::now() + 10s);
        m_x.focus(m_window);
        bool active = false;
        for (int i = 0; i < 150 && !active; ++i) {
            active = onGui([&] { return QApplication::activeWindow() == m_subject->window(); });
            std::this_thread::sleep_for(20ms);
        }
        if (!active)
            std::fprintf(stderr, "bench: the %s window never became active\n", m_subject->name());
        // An operator takes seconds to sign in and hand over: whatever the window put off until
        // after its first frame (the station's start chime: Qt Multimedia, the audio server) is
        // over before a respondent's first key, as in the memory figures.
        std::this_thread::sleep_for(1s);
        onGui([&] {
            m_subject->reachExample();
            return true;
        });
        // Every key a respondent presses: the example's, the 36 items', the personal data's.
        bool ok = active;
        for (int step = Resource::FirstStep; ok && step <= Resource::PersonalDataStep; ++step) {
            std::optional<double> chosen;
            if (step <= Resource::LastQuestionStep) {
                const int point = step == Resource::FirstStep ? 4 : AnswerPlan::pointFor(step);
                chosen = press(std::to_string(point), area(point));
                ok = chosen.has_value();
            }
            const int reached = step + 1;
            const EnterKind kind = enterKindOf(reached);
            const auto next =
                ok ? press("Return", kind == EnterKind::ThankYou ? instructionArea() : itemArea())
                   : std::nullopt;
            ok = ok && next;
            if (!ok)
                break;
            if (std::getenv("BENCH_VERBOSE"))
                std::fprintf(stderr, "%s step %d: digit %.2f ms, Enter %.2f ms\n",
                             m_subject->name(), step, chosen.value_or(0), *next);
            if (chosen)
                into.digit.add(*chosen);
            into.of(kind).add(*next);
        }
        onGui([&] {
            m_subject.reset();
            return true;
        });
        m_x.forgetDamage(m_window);
        return ok;
    }

private:
    QRect area(int point)
    {
        return onGui([&] { return m_subject->pointArea(point); });
    }
    QRect itemArea()
    {
        return onGui([&] { return m_subject->itemArea(); });
    }
    QRect instructionArea()
    {
        return onGui([&] { return m_subject->instructionArea(); });
    }

    XClient& m_x;
    std::unique_ptr<Subject> m_subject; // lives and dies on the GUI thread
    unsigned long m_window = 0;
};

// Each row against its marks: the 99th percentile within half as much again as the floor's same
// row, and no key over one frame at 60 Hz, as the maximum of the whole run.
void report(const std::string& what, const Samples& station, const Samples& floor)
{
    FigureRow{what + ", median", "ms", station.median(), floor.median(), {}, {}}.print();
    FigureRow{what + ", p99", "ms", station.quantile(0.99), floor.quantile(0.99), 1.5, {}}.print();
    FigureRow{what + ", max", "ms", station.max(), floor.max(), {}, 16.7}.print();
}

// One window's run in this process: its samples go to stdout as lines "SAMPLE <tab> row <tab> ms"
// (row: "digit" or the Enter kind's number).
int measureOne(int argc, char** argv, const std::string& who, int rounds)
{
    XInitThreads(); // the measuring thread has an Xlib connection of its own
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(InstallationName));
    // One window goes before the next is built.
    QApplication::setQuitOnLastWindowClosed(false);
    FontSetup::installFontSubstitutes();

    int status = 0;
    Latencies samples;
    std::thread measuring([&] {
        std::unique_ptr<XClient> x = XClient::open();
        if (x) {
            Rig rig(*x);
            for (int round = 0; round < rounds && status == 0; ++round) {
                if (!rig.run(who == "floor" ? &makeFloorSubject : &makeStationSubject, samples))
                    status = 1;
            }
        } else {
            status = 1;
        }
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    app.exec();
    measuring.join();
    for (double ms : samples.digit.values())
        std::printf("SAMPLE\tdigit\t%.4f\n", ms);
    for (const EnterKind kind : EnterKinds) {
        for (double ms : samples.of(kind).values())
            std::printf("SAMPLE\t%d\t%.4f\n", static_cast<int>(kind), ms);
    }
    return status;
}

// Runs `who` in a process of its own and adds its samples.
bool measureApart(const char* self, const std::string& who, Latencies& into)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QString::fromLocal8Bit(self),
                {QStringLiteral("--one"), QString::fromStdString(who)});
    if (!child.waitForFinished(120000) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0) {
        std::fprintf(stderr, "bench: the %s run failed\n", who.c_str());
        return false;
    }
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() != 3 || fields[0] != "SAMPLE")
            continue;
        const double ms = fields[2].toDouble();
        if (fields[1] == "digit")
            into.digit.add(ms);
        else
            into.of(EnterKinds.at(std::size_t(fields[1].toInt()))).add(ms);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // The station in this process starts its taskbar's guardian as this program: a bench has
    // nothing to guard, and must not start another bench.
    if (argc > 1 && std::string(argv[1]) == "--taskbar-guardian")
        return 0;
    if (argc > 2 && std::string(argv[1]) == "--one")
        return measureOne(argc, argv, argv[2], argc > 3 ? std::max(1, std::atoi(argv[3])) : 1);

    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::string only = argc > 2 ? argv[2] : "";
    Latencies station, floor;
    for (int round = 0; round < rounds; ++round) {
        if ((only != "floor" && !measureApart(argv[0], "station", station)) ||
            (only != "station" && !measureApart(argv[0], "floor", floor)))
            return 1;
    }
    if (station.digit.empty() || floor.digit.empty())
        return only.empty() ? 1 : 0;
    report("digit to chosen point", station.digit, floor.digit);
    for (const EnterKind kind : EnterKinds)
        report(rowName(kind), station.of(kind), floor.of(kind));
    return 0;
}
