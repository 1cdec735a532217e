#include "EventPath.h"
#include "FakePlatform.h"
#include "FixedClock.h"
#include "MainWindow.h"
#include "OperatorCredentials.h"
#include "RecordingErrorBox.h"
#include "RecordingRunReport.h"
#include "RunRecord.h"
#include "StationCore.h"

#include <QTest>

namespace {

class RecordingObserver final : public RunObserver
{
public:
    void observe(const RunEvent& event, const RunRecord&) override { events << event; }
    QList<RunEvent> events;
};

// The display as a test tells it: a stamp in ms is the moment stamp + 0.25 ms; the frames
// watched wait until the test says they are on the display.
class FakeDisplayTiming final : public DisplayTiming
{
public:
    std::optional<qint64> inputTime(quint64 stamp) override
    {
        return qint64(stamp) * 1'000'000 + 250'000;
    }
    void watchNextFrame(QObject*, std::function<void(qint64)> presented) override
    {
        watched << std::move(presented);
    }
    QList<std::function<void(qint64)>> watched;
};

} // namespace

// The event path between the window and the core: an input's stamp becomes the moment the core
// times it by, and each step's first frame, once on the display, goes to the core as that
// step's onset, whatever came in between.
class ResponseTimingTest : public QObject
{
    Q_OBJECT

    struct Rig
    {
        Rig()
        {
            send(StationEvent{StationEvent::AboutOk});
            send(StationEvent::userOrCodeTyped(QStringLiteral("R-1")));
            send(StationEvent::passwordOrNameTyped(QStringLiteral("N")));
            send(StationEvent{StationEvent::Confirm});
        }
        void send(const StationEvent& event) { events.send(event); }
        void key(StationKey pressed, quint64 stamp)
        {
            StationEvent event = StationEvent::key(pressed);
            event.inputStamp = stamp;
            event.input = InputDevice::Key;
            send(event);
        }
        QList<RunEvent> of(RunEvent::Kind kind) const
        {
            QList<RunEvent> found;
            for (const RunEvent& event : observer.events) {
                if (event.kind == kind)
                    found << event;
            }
            return found;
        }

        FakePlatform platform;
        FixedClock clock; // the run starts at 1000 ms
        RecordingErrorBox errors;
        OperatorCredentials credentials;
        RecordingRunReport report;
        RecordingObserver observer;
        FakeDisplayTiming timing;
        MainWindow form;
        StationCore core{
            StationPorts{report, clock, platform.platform(), credentials, errors, &observer}};
        EventPath events{form, core, &timing};
    };

private slots:
    void inputsAreTimedByTheirStamps()
    {
        Rig r;
        r.clock.advance(900);
        r.key(digitKey(4), 1500); // handled at 1900 ms, pressed at 1500.25
        r.key(EnterKey, 1700);
        const QList<RunEvent> chosen = r.of(RunEvent::PointChosen);
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen[0].us, 500'250);
        QCOMPARE(chosen[0].input, InputDevice::Key);
        QCOMPARE(r.of(RunEvent::Continued).value(0).us, 700'250);
        // An event without a stamp (the shell's, a test's) is timed by its handling.
        r.send(StationEvent::answerClick(2));
        QCOMPARE(r.of(RunEvent::PointChosen).last().us, 900'000);
        QCOMPARE(r.of(RunEvent::PointChosen).last().input, InputDevice::Unknown);
    }

    void eachStepsFirstFrameIsItsOnset()
    {
        Rig r;
        QCOMPARE(r.timing.watched.size(), 1); // step 0's frame
        r.key(digitKey(4), 1100);
        QCOMPARE(r.timing.watched.size(), 1); // still step 0's: no second watch
        r.timing.watched.takeFirst()(1'004'000'000);
        // Two steps on before the first of their frames is told.
        r.key(EnterKey, 1200);
        r.key(digitKey(1), 1300);
        r.key(EnterKey, 1400);
        QCOMPARE(r.timing.watched.size(), 2);
        r.timing.watched[0](1'210'000'000);
        r.timing.watched[1](1'420'000'000);
        const QList<RunEvent> onsets = r.of(RunEvent::StepPresented);
        QCOMPARE(onsets.size(), 3);
        QCOMPARE(onsets[0].step, 0);
        QCOMPARE(onsets[0].us, 4'000);
        QCOMPARE(onsets[1].step, 1);
        QCOMPARE(onsets[1].us, 210'000);
        QCOMPARE(onsets[2].step, 2);
        QCOMPARE(onsets[2].us, 420'000);
    }
};

QTEST_MAIN(ResponseTimingTest)
#include "ResponseTimingTest.moc"
