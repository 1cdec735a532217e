#include "KeyHandling.h"

#include "Resource.h"

#include <QTest>

// Lets the phase travel through the table's columns as its own type; the kind of action goes as a
// plain int instead.
Q_DECLARE_METATYPE(ScreenPhase)

// What each key means on each screen.
class KeyHandlingTest : public QObject
{
    Q_OBJECT

    static ScreenModel screenWith(ScreenPhase phase, int points, bool continueEnabled)
    {
        ScreenModel m;
        m.phase = phase;
        AnswerScale& scale = m.survey.scale;
        scale.build(Resource::Part1Anchors.at(1));
        if (points <= 5) {
            for (int k = 1; k <= 7; ++k)
                scale.showCaption(k);
            scale.narrow();
        }
        if (points == 3)
            scale.narrow();
        m.survey.continueButton.enabled = continueEnabled;
        return m;
    }

    // A key as the rows give it: '0'..'9' a digit, 13 Enter, 27 Esc.
    static StationKey keyOf(int code)
    {
        if (code == 13)
            return EnterKey;
        if (code == 27)
            return EscapeKey;
        return digitKey(code - '0');
    }

private slots:
    void keys_data()
    {
        QTest::addColumn<ScreenPhase>("phase");
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("continueEnabled");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("digit");

        const ScreenPhase q = ScreenPhase::Questionnaire;
        const ScreenPhase signIn = ScreenPhase::SignIn;
        const ScreenPhase identification = ScreenPhase::Identification;
        const ScreenPhase finished = ScreenPhase::Finished;
        QTest::newRow("sign-in Enter")
            << signIn << 7 << false << 13 << int(KeyAction::EnterAction) << 0;
        QTest::newRow("identification Esc")
            << identification << 7 << false << 27 << int(KeyAction::ExitAction) << 0;
        QTest::newRow("sign-in digit types only") << signIn << 7 << false << int('1') << 0 << 0;
        QTest::newRow("part 1, 7") << q << 7 << false << int('7') << int(KeyAction::Digit) << 7;
        QTest::newRow("part 1, 1") << q << 7 << false << int('1') << int(KeyAction::Digit) << 1;
        QTest::newRow("0 is no point") << q << 7 << false << int('0') << 0 << 0;
        QTest::newRow("8 is no point") << q << 7 << false << int('8') << 0 << 0;
        QTest::newRow("part 3, 5") << q << 5 << false << int('5') << int(KeyAction::Digit) << 5;
        QTest::newRow("part 3, 6") << q << 5 << false << int('6') << 0 << 0;
        QTest::newRow("part 4, 3") << q << 3 << false << int('3') << int(KeyAction::Digit) << 3;
        QTest::newRow("part 4, 4") << q << 3 << false << int('4') << 0 << 0;
        QTest::newRow("Enter, Continue disabled") << q << 7 << false << 13 << 0 << 0;
        QTest::newRow("Enter, Continue enabled")
            << q << 7 << true << 13 << int(KeyAction::Continue) << 0;
        QTest::newRow("Esc in the questionnaire") << q << 7 << true << 27 << 0 << 0;
        QTest::newRow("finished, digit") << finished << 3 << false << int('1') << 0 << 0;
        QTest::newRow("finished, Enter") << finished << 3 << true << 13 << 0 << 0;
    }

    void keys()
    {
        QFETCH(ScreenPhase, phase);
        QFETCH(int, points);
        QFETCH(bool, continueEnabled);
        QFETCH(int, key);
        QFETCH(int, kind);
        QFETCH(int, digit);
        const ScreenModel m = screenWith(phase, points, continueEnabled);
        const KeyAction action = classifyKey(m, keyOf(key));
        QCOMPARE(int(action.kind), kind);
        QCOMPARE(action.digit, digit);
    }

    void part1ReadsSevenPointsFromCaptionSeven()
    {
        // In part 1 captions 2, 3, 5 and 6 are hidden; the scale still has seven points.
        const ScreenModel m = screenWith(ScreenPhase::Questionnaire, 7, false);
        // Makes sure a caption really is hidden. Counting the captions shown could then not reach
        // 7, so the next check proves that the points themselves matter.
        QVERIFY(!m.survey.scale.point(5).captionShown);
        QCOMPARE(highestScaleDigit(m.survey.scale), 7);
    }
};

QTEST_GUILESS_MAIN(KeyHandlingTest)
#include "KeyHandlingTest.moc"
