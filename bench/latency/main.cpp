// Answer latency of the station against the floor: each window is built in this process and
// answered through a whole run by real key events (XTest); a key's latency is the time from
// sending it to the first drawing into the place where its result shows (XDamage): the chosen
// point for a digit, the next item for Enter.
//
//   orin-bench-latency [rounds [station|floor]]
//
// Rounds alternate station and floor; naming one of them runs only that one (for a profiler).
// BENCH_VERBOSE=1 prints every item's two latencies.

#include "AnswerPlan.h"
#include "FigureRow.h"
#include "FontSetup.h"
#include "Parts.h"
#include "Samples.h"
#include "Subject.h"
#include "XClient.h"

#include <QApplication>
#include <QWidget>
#include <X11/Xlib.h>
#include <cstdio>
#include <thread>

using namespace std::chrono_literals;

namespace {

// Runs f on the GUI thread and waits for it.
template <class F> auto onGui(F f)
{
    decltype(f()) result{};
    QMetaObject::invokeMethod(
        qApp, [&] { result = f(); }, Qt::BlockingQueuedConnection);
    return result;
}

struct Latencies
{
    Samples digit, enter;
    // Enter split by what it brings: the next item of the same part, or a new part's screen
    // (instruction, scale and boxes) or the personal data. The floor's items are split alike.
    Samples enterSamePart, enterNewPart;
};

bool endsPart(int item)
{
    return item == Resource::partOfStep(item)->lastStep;
}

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
        onGui([&] {
            m_subject->reachExample();
            return true;
        });
        bool ok = active && press("4", area(4)) && press("Return", itemArea());
        for (int n = 1; ok && n <= AnswerPlan::Items; ++n) {
            const int point = AnswerPlan::pointFor(n);
            const auto chosen = press(std::to_string(point), area(point));
            const auto next = chosen ? press("Return", itemArea()) : std::nullopt;
            ok = chosen && next;
            if (ok && std::getenv("BENCH_VERBOSE"))
                std::fprintf(stderr, "%s item %d: digit %.2f ms, Enter %.2f ms\n",
                             m_subject->name(), n, *chosen, *next);
            if (ok) {
                into.digit.add(*chosen);
                into.enter.add(*next);
                (endsPart(n) ? into.enterNewPart : into.enterSamePart).add(*next);
            }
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

    XClient& m_x;
    std::unique_ptr<Subject> m_subject; // lives and dies on the GUI thread
    unsigned long m_window = 0;
};

// Median and maximum for reading; the 99th percentile against its marks: one frame at 60 Hz
// and half as much again as the floor.
void report(const std::string& what, const Samples& station, const Samples& floor)
{
    FigureRow{what + ", median", "ms", station.median(), floor.median(), {}, {}}.print();
    FigureRow{what + ", p99", "ms", station.quantile(0.99), floor.quantile(0.99), 1.5, 16.7}
        .print();
    FigureRow{what + ", max", "ms", station.max(), floor.max(), {}, {}}.print();
}

} // namespace

int main(int argc, char** argv)
{
    XInitThreads(); // the measuring thread has an Xlib connection of its own
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ORIN-ZK.Demo"));
    // One window goes before the next is built.
    QApplication::setQuitOnLastWindowClosed(false);
    FontSetup::installFontSubstitutes();
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::string only = argc > 2 ? argv[2] : "";

    int status = 0;
    Latencies station, floor;
    std::thread measuring([&] {
        std::unique_ptr<XClient> x = XClient::open();
        if (x) {
            Rig rig(*x);
            for (int round = 0; round < rounds && status == 0; ++round) {
                if ((only != "floor" && !rig.run(&makeStationSubject, station)) ||
                    (only != "station" && !rig.run(&makeFloorSubject, floor)))
                    status = 1;
            }
        } else {
            status = 1;
        }
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    app.exec();
    measuring.join();
    if (status != 0 || station.digit.empty() || floor.digit.empty())
        return status;
    report("digit to chosen point", station.digit, floor.digit);
    report("Enter to next item", station.enter, floor.enter);
    FigureRow{"Enter, next item of the same part, p99", "ms", station.enterSamePart.quantile(0.99),
              floor.enterSamePart.quantile(0.99),       {},   {}}
        .print();
    FigureRow{"Enter, a new part or the personal data, median",
              "ms",
              station.enterNewPart.median(),
              floor.enterNewPart.median(),
              {},
              {}}
        .print();
    return 0;
}
