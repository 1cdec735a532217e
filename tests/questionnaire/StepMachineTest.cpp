#include "StepMachine.h"

#include "FakePlatform.h"
#include "FixedClock.h"
#include "RecordingRunReport.h"
#include "Resource.h"

#include <QTest>

// Keeps every event of the run, with the record's code as it stood.
class RecordingObserver final : public RunObserver
{
public:
    // The record keeps changing while the run goes on, so the code is copied at each event; codes
    // and events stay equally long and match by index.
    void observe(const RunEvent& event, const RunRecord& run) override
    {
        events << event;
        codes << run.code;
    }

    QList<RunEvent> events;
    QStringList codes;
};

// Drives the step machine with the screen as plain fields.
class StepMachineTest : public QObject
{
    Q_OBJECT

    struct Rig
    {
        SurveyState state;
        ScreenModel screen;
        RecordingRunReport report;
        FixedClock clock;
        FakePlatform platform;
        RecordingObserver observer;
        // Declared last, as it is built from all the members above. The one fake platform fills
        // two of its ports, so their calls land in a single list and their order can be checked.
        StepMachine steps{state, screen, report, clock, platform, platform, observer};

        const SurveyScreen& s() const { return screen.survey; }
        void choose(int point)
        {
            screen.survey.scale.press(point);
            steps.choose();
        }
        // Answers the current step with `point` and goes on, until step `target` is shown.
        void answerUntil(int target, int point = 1)
        {
            while (state.step < target) {
                const int highest = screen.survey.scale.shownPoints();
                choose(std::min(point, highest));
                steps.advance();
            }
        }
    };

private slots:
    void startOpensTheExample()
    {
        Rig r;
        r.state.run.answers.fill(9);
        r.steps.start(QStringLiteral("A-17"), QStringLiteral("Иванов И.И."));

        QCOMPARE(r.report.calls, QStringList{QStringLiteral("header A-17 Иванов И.И.")});
        QCOMPARE(r.state.step, 0);
        QCOMPARE(r.screen.phase, ScreenPhase::Questionnaire);
        QCOMPARE(r.s().questionBox.caption, QStringLiteral("Пример вопроса:"));
        QCOMPARE(r.s().questionText, text(Resource::Part1Questions.at(0)));
        QCOMPARE(r.s().statusLine.text, text(StepMachine::StatusUseScale));
        QCOMPARE(r.s().scale.shownPoints(), 7);
        QVERIFY(!r.s().continueButton.enabled);
        QCOMPARE(r.screen.front, FrontPanel::Survey);
        QCOMPARE(r.screen.focus.target, FocusTarget::AnswerBox);
        QCOMPARE(r.platform.calls, QStringList{QStringLiteral("pointer 0 0")});
        QCOMPARE(r.state.run.startTime, r.clock.time);
        QCOMPARE(r.state.run.startTicksNs, r.clock.ticksMs * 1'000'000);
        for (int n = 1; n <= 36; ++n)
            QCOMPARE(r.state.run.answers[n], 0);
    }

    void continueIsGatedByAChoice()
    {
        Rig r;
        r.steps.start(QStringLiteral("1"), QStringLiteral("N"));
        r.choose(6); // the example
        QVERIFY(r.s().continueButton.enabled);
        QCOMPARE(r.s().statusLine.text, text(StepMachine::StatusNextQuestion));
        QCOMPARE(r.s().scale.point(6).numeral, TextColour::Red);
        r.steps.advance();

        for (int n = 1; n <= 36; ++n) {
            QCOMPARE(r.state.step, n);
            QVERIFY2(!r.s().continueButton.enabled, qPrintable(QString::number(n)));
            QCOMPARE(r.s().scale.pressedPoint(), -1);
            QCOMPARE(r.s().statusLine.text, text(StepMachine::StatusUseScale));
            r.choose(1);
            r.choose(2); // a second choice replaces the first
            QCOMPARE(r.state.run.answers[n], 2);
            QCOMPARE(r.s().scale.point(1).numeral, TextColour::Black);
            r.steps.advance();
        }
        QCOMPARE(r.state.step, 37);
        QVERIFY(r.s().continueButton.enabled); // personal data: Continue at once
    }

    void examplesAndPersonalDataStoreNothing()
    {
        Rig r;
        r.steps.start(QStringLiteral("1"), QStringLiteral("N"));
        const SurveyState before = r.state;
        r.choose(5);
        QCOMPARE(r.state.run.answers, before.run.answers);
        QCOMPARE(r.state.step, 0);

        r.steps.advance();
        r.answerUntil(27, 4);
        r.choose(3); // the part-3 example is stored but counts towards no scale
        QCOMPARE(r.state.run.answers[27], 3);

        r.answerUntil(37, 2);
        const auto answers = r.state.run.answers;
        r.choose(2);
        QCOMPARE(r.state.run.answers, answers);
        QCOMPARE(r.state.step, 37);
    }

    void partBoundaries_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("questionsCaption");
        QTest::addColumn<bool>("questionsVisible");
        QTest::addColumn<bool>("jobsVisible");
        QTest::addColumn<QString>("answerCaption");
        QTest::addColumn<int>("points");
        // Lists the points whose captions are visible; a point can be shown with its numeral
        // alone.
        QTest::addColumn<QList<int>>("captionsShown");

        const QString part1 = QStringLiteral("Часть 1. Содержание работы");
        const QString part2 = QStringLiteral(
            "Часть 2. Насколько Вы удовлетворены следующими аспектами вашей работы?");
        const QString part4 = QStringLiteral("Часть 4. Ваше отношение к работе");
        const QString scale = QStringLiteral("Шкала оценок");
        // In part 1 all seven points are shown, but only 1, 4 and 7, the two ends and the middle,
        // carry a caption.
        QTest::newRow("0 example") << 0 << QStringLiteral("Пример вопроса:") << true << false
                                   << scale << 7 << QList<int>{1, 4, 7};
        QTest::newRow("1") << 1 << part1 << true << false << scale << 7 << QList<int>{1, 4, 7};
        QTest::newRow("20") << 20 << part1 << true << false << scale << 7 << QList<int>{1, 4, 7};
        QTest::newRow("21") << 21 << part2 << true << false << scale << 7
                            << QList<int>{1, 2, 3, 4, 5, 6, 7};
        // Part 3 hides the question box and shows the two jobs instead. The hidden box keeps part
        // 2's caption, which is why part2 is expected here.
        QTest::newRow("27") << 27 << part2 << false << true << QString() << 5
                            << QList<int>{1, 2, 3, 4, 5};
        QTest::newRow("33") << 33 << part2 << false << true << QString() << 5
                            << QList<int>{1, 2, 3, 4, 5};
        QTest::newRow("34") << 34 << part4 << true << false << QString() << 3
                            << QList<int>{1, 2, 3};
        // The personal data changes nothing underneath: part 4's box and its three points stay,
        // and pa4 is laid over them.
        QTest::newRow("37") << 37 << part4 << true << false << QString() << 3
                            << QList<int>{1, 2, 3};
    }

    // Where the scale stands on the screen follows from its points (the screen tests check that).
    void partBoundaries()
    {
        QFETCH(int, step);
        Rig r;
        r.steps.start(QStringLiteral("1"), QStringLiteral("N"));
        r.answerUntil(step, 7);

        QTEST(r.s().questionBox.caption, "questionsCaption");
        QTEST(r.s().questionBox.visible, "questionsVisible");
        QTEST(r.s().jobABox, "jobsVisible");
        QTEST(r.s().jobBBox, "jobsVisible");
        QTEST(r.s().answerBox.caption, "answerCaption");
        QTEST(r.s().scale.shownPoints(), "points");
        QFETCH(QList<int>, captionsShown);
        for (int k = 1; k <= 7; ++k) {
            QCOMPARE(r.s().scale.point(k).shown, k <= r.s().scale.shownPoints());
            QCOMPARE(r.s().scale.point(k).captionShown, captionsShown.contains(k));
        }
        QCOMPARE(r.s().personalPanel.visible, step == 37);
    }

    void contentFollowsTheStep()
    {
        Rig r;
        r.steps.start(QStringLiteral("1"), QStringLiteral("N"));
        r.answerUntil(7);
        const Anchors& a = Resource::Part1Anchors.at(7);
        QCOMPARE(r.s().questionText, text(Resource::Part1Questions.at(7)));
        QCOMPARE(r.s().scale.point(1).caption, text(a.low));
        QCOMPARE(r.s().scale.point(4).caption, text(a.middle));
        QCOMPARE(r.s().scale.point(7).caption, text(a.high));

        r.answerUntil(22);
        QCOMPARE(r.s().questionText, text(Resource::Part2Questions.at(22)));
        QCOMPARE(r.s().instructionText.lines, textLines(Resource::Part2Instruction));
        QCOMPARE(r.s().scale.point(3).caption, text(Resource::SatisfactionLabels.at(3)));

        r.answerUntil(30);
        QCOMPARE(r.s().jobAText, text(Resource::JobPairs.at(30).a));
        QCOMPARE(r.s().jobBText, text(Resource::JobPairs.at(30).b));
        QCOMPARE(r.s().instructionText.lines, textLines(Resource::Part3Instruction));
        QCOMPARE(r.s().scale.point(5).caption, text(Resource::PreferenceLabels.at(5)));

        r.answerUntil(35);
        QCOMPARE(r.s().questionText, text(Resource::Part4Questions.at(35)));
        QCOMPARE(r.s().scale.point(2).caption, text(Resource::Part4Options.at(35).option[1]));
        QCOMPARE(r.s().instructionText.lines, textLines(Resource::Part4Instruction));

        r.answerUntil(37);
        QCOMPARE(r.s().instructionText.lines, textLines(Resource::PersonalDataInstruction));
        QCOMPARE(r.s().statusLine.text, text(StepMachine::StatusFinish));
        QVERIFY(r.s().personalPanel.inFront);
    }

    void finishInOrder()
    {
        Rig r;
        r.steps.start(QStringLiteral("1"), QStringLiteral("N"));
        r.answerUntil(37);
        r.platform.calls.clear();
        r.report.calls.clear();
        r.steps.advance();

        QCOMPARE(r.state.step, 38);
        QCOMPARE(r.screen.phase, ScreenPhase::Finished);
        QCOMPARE(r.platform.calls,
                 (QStringList{QStringLiteral("sound ID_FINISH"), QStringLiteral("pointer 0 0")}));
        QCOMPARE(r.report.calls, (QStringList{QStringLiteral("scores"), QStringLiteral("times"),
                                              QStringLiteral("body"), QStringLiteral("write")}));
        QVERIFY(!r.s().questionBox.visible);
        QVERIFY(!r.s().answerBox.visible);
        QVERIFY(!r.s().continueButton.visible);
        QVERIFY(!r.s().statusLine.visible);
        QVERIFY(!r.s().personalPanel.visible);
        QVERIFY(!r.s().jobABox && !r.s().jobBBox);
        const InstructionState& m = r.s().instructionText;
        QCOMPARE(m.lines, (QStringList{QString(), QString(), QStringLiteral("Задание выполнено."),
                                       QString(), QStringLiteral("Спасибо за работу.")}));
        QCOMPARE(m.pointSize, 24);
        QVERIFY(m.bold && m.centred);
        QCOMPARE(m.colour, TextColour::Blue);

        // Nothing more happens after the finish.
        r.steps.advance();
        r.choose(1);
        QCOMPARE(r.state.step, 38);
        QCOMPARE(r.report.calls.size(), 4);
    }

    // The program writes the report once the thank-you screen is shown: until then the run is
    // finished on screen and in its record, but neither written nor told finished.
    void reportCanWaitForTheThankYou()
    {
        Rig r;
        StepMachine steps{r.state,    r.screen,   r.report,   r.clock,
                          r.platform, r.platform, r.observer, StepMachine::Saving::AfterThankYou};
        steps.start(QStringLiteral("1"), QStringLiteral("N"));
        while (r.state.step <= Resource::PersonalDataStep) {
            r.screen.survey.scale.press(1);
            steps.choose();
            steps.advance();
        }
        QCOMPARE(r.screen.phase, ScreenPhase::Finished);
        QVERIFY(steps.reportDue());
        QVERIFY(!r.report.calls.contains(QStringLiteral("write")));
        QCOMPARE(r.observer.events.last().kind, RunEvent::Continued);

        steps.saveReport();
        steps.saveReport();
        QCOMPARE(r.report.calls.count(QStringLiteral("write")), 1);
        QCOMPARE(r.observer.events.last().kind, RunEvent::Finished);
        QCOMPARE(r.observer.events.last().text, QStringLiteral("1.ZK.txt"));
        QVERIFY(!steps.reportDue());
    }

    // The run's time starts as it opens: its opening is at 0 ms even when the clock moves on
    // while the start is taken down (a busy machine), and what follows is timed from there.
    void openingIsTheRunsTimeZero()
    {
        Rig r;
        r.clock.msPerReading = 1;
        r.steps.start(QStringLiteral("A-1"), QStringLiteral("N"));
        QCOMPARE(r.observer.events.value(0).kind, RunEvent::Opened);
        QCOMPARE(r.observer.events.value(0).us, 0);
        QVERIFY(r.observer.events.value(1).us > 0);
    }

    // Every event of the run reaches the observer as it happens, timed from the start by the
    // monotonic clock: a choice changed, an Enter before a choice, the personal data (a value set
    // again is no event), the finish with the report's file.
    void eventsFollowTheRun()
    {
        using E = RunEvent;
        Rig r;
        r.clock.ticksMs = 5000;
        r.steps.start(QStringLiteral("A-1"), QStringLiteral("N"));
        r.clock.advance(700);
        r.choose(4);
        r.clock.advance(300);
        r.steps.advance();
        r.clock.advance(1000);
        r.choose(2);
        r.clock.advance(500);
        r.choose(6);
        r.steps.advance();
        QList<E> expected{
            {.kind = E::Opened},
            {.kind = E::StepShown, .step = 0},
            {.kind = E::PointChosen, .us = 700'000, .step = 0, .point = 4},
            {.kind = E::Continued, .us = 1000'000, .step = 0},
            {.kind = E::StepShown, .us = 1000'000, .step = 1},
            {.kind = E::PointChosen, .us = 2000'000, .step = 1, .point = 2},
            {.kind = E::PointChosen, .us = 2500'000, .step = 1, .point = 6},
            {.kind = E::Continued, .us = 2500'000, .step = 1},
            {.kind = E::StepShown, .us = 2500'000, .step = 2},
        };
        QCOMPARE(r.observer.events, expected);
        QCOMPARE(r.observer.codes.first(), QStringLiteral("A-1"));

        r.answerUntil(Resource::PersonalDataStep);
        r.observer.events.clear();
        QVERIFY(r.steps.setPersonalChoice(0, 1));
        QVERIFY(r.steps.setPersonalChoice(0, 1));
        QVERIFY(!r.steps.setPersonalChoice(0, 2)); // "Пол" has two items
        QVERIFY(!r.steps.setPersonalChoice(5, 0));
        QVERIFY(r.steps.setPersonalText(2, QStringLiteral("Инженер")));
        QVERIFY(!r.steps.setPersonalText(3, QStringLiteral("x")));
        r.clock.advance(40);
        r.steps.advance();
        expected = {
            {.kind = E::PersonalChosen, .us = 2500'000, .field = 0, .item = 1},
            {.kind = E::PersonalTyped,
             .us = 2500'000,
             .field = 2,
             .text = QStringLiteral("Инженер")},
            {.kind = E::Continued, .us = 2540'000, .step = Resource::PersonalDataStep},
            {.kind = E::Finished, .us = 2540'000, .text = QStringLiteral("A-1.ZK.txt")},
        };
        QCOMPARE(r.observer.events, expected);
        QCOMPARE(r.state.run.personal.position, QStringLiteral("Инженер"));
        QCOMPARE(r.state.run.personal.sex, 1);
    }

    // A choice and a Continue are timed by their input's own moment, to the microsecond, with
    // what gave them; a step's onset is its first frame on the display, taken once.
    void inputsAndOnsetsAreTimedByTheirMoments()
    {
        using E = RunEvent;
        Rig r;
        r.clock.ticksMs = 5000;
        r.steps.start(QStringLiteral("A-1"), QStringLiteral("N"));
        QCOMPARE(r.steps.onsetDue(), 0);
        r.steps.presented(0, 5'004'250'400);
        QCOMPARE(r.steps.onsetDue(), -1);
        r.steps.presented(0, 5'020'000'000); // a later frame of the same step
        r.steps.presented(7, 5'020'000'000); // a step not shown
        r.clock.advance(900);
        r.screen.survey.scale.press(4);
        r.steps.choose({5'700'123'456, InputDevice::Mouse});
        r.steps.advance({5'850'000'000, InputDevice::Key});
        QCOMPARE(r.steps.onsetDue(), 1);
        const QList<E> expected{
            {.kind = E::Opened},
            {.kind = E::StepShown, .step = 0},
            {.kind = E::StepPresented, .us = 4'250, .step = 0},
            {.kind = E::PointChosen,
             .us = 700'123,
             .step = 0,
             .point = 4,
             .input = InputDevice::Mouse},
            {.kind = E::Continued, .us = 850'000, .step = 0, .input = InputDevice::Key},
            {.kind = E::StepShown, .us = 900'000, .step = 1},
        };
        QCOMPARE(r.observer.events, expected);
    }

    void secondStartOpensACleanRun()
    {
        Rig r;
        r.steps.start(QStringLiteral("1"), QStringLiteral("N"));
        r.answerUntil(37, 3);
        r.screen.survey.personal.sex = 1;
        r.screen.survey.personal.businessEducation = QStringLiteral("да");

        r.steps.start(QStringLiteral("2"), QStringLiteral("M"));
        const SurveyScreen fresh;
        QCOMPARE(r.report.calls.last(), QStringLiteral("header 2 M"));
        QCOMPARE(r.s().instructionText.lines, fresh.instructionText.lines);
        QCOMPARE(r.s().instructionText.pointSize, 0);
        QVERIFY(r.s().questionBox.visible && r.s().answerBox.visible);
        QCOMPARE(r.s().answerBox.caption, fresh.answerBox.caption);
        QVERIFY(!r.s().jobABox && !r.s().jobBBox && !r.s().personalPanel.visible);
        QCOMPARE(r.s().personal.sex, -1);
        QCOMPARE(r.s().personal.businessEducation, QStringLiteral("Text"));
        QCOMPARE(r.s().scale.shownPoints(), 7);
        QCOMPARE(r.s().scale.buildCount(), 2);
        QVERIFY(r.s().continueButton.visible && !r.s().continueButton.enabled);
        QVERIFY(r.s().statusLine.visible);
        QCOMPARE(r.state.step, 0);
        QCOMPARE(r.state.run.answers[5], 0);
    }
};

QTEST_GUILESS_MAIN(StepMachineTest)
#include "StepMachineTest.moc"
