// Response-time error: how far the station's recorded times are from what the keyboard and the
// display did. The real station, built in this process, is answered through whole runs by real
// key events (XTest); the bench notes each key's send time on the monotonic clock and sees each
// item's presentation as the first XDamage report that reaches the item band after the Enter
// that asked for it. Each step's true first choice and Continue, key minus presentation, is
// compared with the times file the station wrote beside the report: the error's mean (the lag),
// its SD and its worst.
//
//   orin-bench-response [runs]
//
// BENCH_VERBOSE=1 prints every step's errors.

#include "AnswerPlan.h"
#include "FigureRow.h"
#include "FontSetup.h"
#include "OnGui.h"
#include "Parts.h"
#include "ResponseTimes.h"
#include "Samples.h"
#include "StationApplication.h"
#include "XClient.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <X11/Xlib.h>
#include <cmath>
#include <cstdio>
#include <thread>

using namespace std::chrono_literals;

namespace {

double msBetween(BenchClock::time_point from, BenchClock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

QRect areaOf(const QWidget* window, const char* name)
{
    const auto* control = window->findChild<QWidget*>(QString::fromLatin1(name));
    return control ? QRect(control->mapTo(window, QPoint(0, 0)), control->size()) : QRect();
}

// What the bench saw of one step: its presentation and its keys' send times.
struct StepTruth
{
    BenchClock::time_point presented;
    BenchClock::time_point chosen;
    BenchClock::time_point continued;
};

class Rig
{
public:
    explicit Rig(XClient& x) : m_x(x) {}

    // One whole run; the errors of its steps' first choices and Continues go to `errors`.
    bool run(Samples& errors)
    {
        QTemporaryDir dir;
        const QString results = dir.filePath(QStringLiteral("Results"));
        m_window = onGui([&] {
            m_station = std::make_unique<StationApplication>(
                StationApplication::Paths{dir.filePath(QStringLiteral("ORINMotiv.ini")), results,
                                          dir.filePath(QStringLiteral("spare"))});
            m_station->start();
            return m_station->mainWindow().winId();
        });
        m_x.watchDamage(m_window);
        m_x.waitQuiet(300ms, BenchClock::now() + 10s);
        m_x.focus(m_window);
        std::this_thread::sleep_for(1s); // the sign-in's seconds: the start chime is over
        m_x.drain();
        // The operator's sign-in and the respondent's identification, through the core.
        std::vector<StepTruth> truth;
        const auto sent = BenchClock::now();
        onGui([&] {
            EventPath& events = m_station->events();
            events.send(StationEvent{StationEvent::AboutOk});
            events.send(StationEvent::userOrCodeTyped(QStringLiteral("17")));
            events.send(StationEvent::passwordOrNameTyped(QStringLiteral("Петров И.И.")));
            events.send(StationEvent{StationEvent::Confirm});
            return true;
        });
        const QRect item = itemArea();
        std::optional<BenchClock::time_point> presented = drawnInto(item, sent);
        bool ok = presented.has_value();
        for (int step = Resource::FirstStep; ok && step <= Resource::LastQuestionStep; ++step) {
            StepTruth t;
            t.presented = *presented;
            const int point = step == Resource::FirstStep ? 4 : AnswerPlan::pointFor(step);
            const QRect chosen = pointArea(point);
            ok = press(std::to_string(point), step, t.chosen) &&
                 drawnInto(chosen, t.chosen).has_value();
            ok = ok && press("Return", step + 1, t.continued);
            presented = ok ? drawnInto(item, t.continued) : std::nullopt;
            ok = ok && presented;
            truth.push_back(t);
        }
        // The personal data's Enter finishes the run: its report and times are written.
        BenchClock::time_point finished;
        ok = ok && press("Return", 0, finished);
        const QString timesPath = results + QStringLiteral("/17.ZK.times.csv");
        for (int i = 0; ok && i < 200 && !QFile::exists(timesPath); ++i)
            std::this_thread::sleep_for(20ms);
        onGui([&] {
            m_station.reset();
            return true;
        });
        m_x.forgetDamage(m_window);
        return ok && compare(timesPath, truth, errors);
    }

private:
    // Sends the key after a pause that varies with `phase` (so that the sends fall all over the
    // X server's millisecond), noting its send time.
    bool press(const std::string& key, int phase, BenchClock::time_point& sentAt)
    {
        m_x.waitQuiet(25ms, BenchClock::now() + 2s);
        std::this_thread::sleep_for(std::chrono::microseconds((phase * 7919) % 10000));
        sentAt = BenchClock::now();
        return m_x.tap(key);
    }

    // The first drawing into the area after `since`.
    std::optional<BenchClock::time_point> drawnInto(const QRect& area, BenchClock::time_point since)
    {
        const XClient::Rect target{area.x(), area.y(), area.width(), area.height()};
        while (const auto event = m_x.next(since + 3s)) {
            if (event->kind == XClient::Event::Kind::Damaged && event->window == m_window &&
                event->area.intersects(target))
                return event->at;
        }
        std::fprintf(stderr, "bench: nothing was drawn where it was expected\n");
        return std::nullopt;
    }

    QRect pointArea(int point)
    {
        return onGui([&] {
            return areaOf(&m_station->mainWindow(),
                          QStringLiteral("ScaleButton%1").arg(point).toLatin1());
        });
    }
    QRect itemArea()
    {
        return onGui([&] {
            const QWidget* w = &m_station->mainWindow();
            return areaOf(w, "questionBox") | areaOf(w, "jobABox") | areaOf(w, "jobBBox") |
                   areaOf(w, "personalPanel");
        });
    }

    static bool compare(const QString& path, const std::vector<StepTruth>& truth, Samples& errors)
    {
        QFile file(path);
        QString problem;
        const std::optional<TimesFile::Contents> contents =
            file.open(QIODevice::ReadOnly) ? TimesFile::read(file.readAll(), problem)
                                           : std::nullopt;
        if (!contents) {
            std::fprintf(stderr, "bench: no times file %s %s\n", qPrintable(path),
                         qPrintable(problem));
            return false;
        }
        for (std::size_t step = 0; step < truth.size(); ++step) {
            const ItemTimes& recorded = contents->times[step];
            const StepTruth& t = truth[step];
            const double choice =
                recorded.firstChoiceUs / 1000.0 - msBetween(t.presented, t.chosen);
            const double next = recorded.continueUs / 1000.0 - msBetween(t.presented, t.continued);
            errors.add(choice);
            errors.add(next);
            if (std::getenv("BENCH_VERBOSE"))
                std::fprintf(stderr, "step %zu: choice error %+.3f ms, Continue error %+.3f ms\n",
                             step, choice, next);
        }
        return true;
    }

    XClient& m_x;
    std::unique_ptr<StationApplication> m_station; // lives and dies on the GUI thread
    unsigned long m_window = 0;
};

} // namespace

int main(int argc, char** argv)
{
    // The station in this process starts its taskbar's guardian as this program: a bench has
    // nothing to guard, and must not start another bench.
    if (argc > 1 && std::string(argv[1]) == "--taskbar-guardian")
        return 0;
    XInitThreads(); // the measuring thread has an Xlib connection of its own
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ORIN-ZK.Demo"));
    QApplication::setQuitOnLastWindowClosed(false);
    FontSetup::installFontSubstitutes();
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2;

    int status = 0;
    Samples errors;
    std::thread measuring([&] {
        std::unique_ptr<XClient> x = XClient::open();
        if (!x) {
            status = 1;
        } else {
            Rig rig(*x);
            for (int run = 0; run < runs && status == 0; ++run) {
                if (!rig.run(errors))
                    status = 1;
            }
        }
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    app.exec();
    measuring.join();
    if (status != 0 || errors.empty())
        return 1;

    double sum = 0;
    double worst = 0;
    for (double e : errors.values()) {
        sum += e;
        worst = std::max(worst, std::abs(e));
    }
    const double mean = sum / double(errors.size());
    double squares = 0;
    for (double e : errors.values())
        squares += (e - mean) * (e - mean);
    const double sd = std::sqrt(squares / double(errors.size() - 1));
    std::fprintf(stderr,
                 "bench: response-time error over %zu times: lag %+.3f ms, SD %.3f ms, "
                 "worst %.3f ms\n",
                 errors.size(), mean, sd, worst);
    FigureRow{"response time error, |lag| (mean)", "ms", std::abs(mean), {}, {}, 0.5}.print();
    FigureRow{"response time error, SD", "ms", sd, {}, {}, 0.5}.print();
    FigureRow{"response time error, worst", "ms", worst, {}, {}, 2.0}.print();
    return 0;
}
