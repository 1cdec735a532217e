// The keyboard focus: only controls on screen take it, Tab and Shift+Tab go round them in
// the screen's tab order, the focused one is marked, and no key sequence ends the station or starts
// a run other than in the documented ways.

#include "FocusMark.h"
#include "ScreenFixture.h"

#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTest>

namespace {

enum class Phase
{
    SignInBeforeAbout, // start-up: the sign-in's controls still hidden
    SignIn,            // an operator configured, the empty sign-in refused
    Identification,
    Example,         // step 0, nothing chosen
    QuestionChosen,  // step 5, a point chosen
    JobChoiceChosen, // step 28, a point chosen
    PersonalData,    // step 37
    Finished,
};

void bringTo(ScreenFixture& f, Phase phase)
{
    switch (phase) {
    case Phase::SignInBeforeAbout:
        f.show();
        return;
    case Phase::SignIn:
        f.requireOperator();
        f.show();
        f.confirmAbout();
        return;
    case Phase::Identification:
        f.show();
        f.confirmAbout();
        return;
    default:
        break;
    }
    f.startRun();
    const int step = phase == Phase::Example           ? 0
                     : phase == Phase::QuestionChosen  ? 5
                     : phase == Phase::JobChoiceChosen ? 28
                     : phase == Phase::PersonalData    ? 37
                                                       : 38;
    f.goToStep(step);
    if (phase == Phase::QuestionChosen || phase == Phase::JobChoiceChosen)
        f.clickPoint(2);
}

QString nameOf(const QWidget* w)
{
    return w ? w->objectName() : QStringLiteral("(window)");
}

// The focused control is on screen, nothing covers it, and the mark frames it. Empty when so.
QString focusProblem(const ScreenFixture& f)
{
    QWidget* focused = f.form->focusWidget();
    const QRect marked = f.form->focusMark().markedArea();
    if (!focused || focused == f.form.get())
        return marked.isNull() ? QString() : QStringLiteral("a mark with nothing focused");
    if (!focused->isVisible())
        return nameOf(focused) + QStringLiteral(" is hidden");
    const QRect area(focused->mapTo(f.form.get(), QPoint(0, 0)), focused->size());
    QWidget* top = f.form->childAt(area.center());
    if (top != focused && !focused->isAncestorOf(top))
        return nameOf(focused) + QStringLiteral(" lies under ") + nameOf(top);
    if (!marked.contains(area) || marked.contains(area.adjusted(-4, -4, 4, 4)))
        return nameOf(focused) + QStringLiteral(" is not marked");
    return QString();
}

// Presses Tab `presses` times, forwards or backwards, and names each control reached.
QStringList walk(ScreenFixture& f, bool backwards, int presses)
{
    QStringList reached;
    for (int i = 0; i < presses; ++i) {
        f.pressKey(Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        reached << nameOf(f.form->focusWidget());
        const QString problem = focusProblem(f);
        if (!problem.isEmpty())
            reached << QStringLiteral("PROBLEM: ") + problem;
    }
    return reached;
}

// The round `cycle` as walked from wherever it is entered.
QStringList rotatedTo(const QStringList& cycle, const QString& first, int length)
{
    QStringList walked;
    const qsizetype start = cycle.indexOf(first);
    for (int i = 0; i < length && start >= 0; ++i)
        walked << cycle.at((start + i) % cycle.size());
    return walked;
}

// "Tab*4 S-Tab Space Return Esc 1 a": the keys of a sequence.
void press(ScreenFixture& f, const QString& sequence)
{
    for (const QString& word : sequence.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList parts = word.split(QLatin1Char('*'));
        const int times = parts.size() > 1 ? parts[1].toInt() : 1;
        const QString key = parts[0];
        for (int i = 0; i < times; ++i) {
            if (key == QLatin1String("Tab"))
                f.pressKey(Qt::Key_Tab);
            else if (key == QLatin1String("S-Tab"))
                f.pressKey(Qt::Key_Tab, Qt::ShiftModifier);
            else if (key == QLatin1String("Space"))
                f.pressKey(Qt::Key_Space);
            else if (key == QLatin1String("Return"))
                f.pressKey(Qt::Key_Return);
            else if (key == QLatin1String("Esc"))
                f.pressKey(Qt::Key_Escape);
            else
                QTest::keyClick(f.form->windowHandle(), key.at(0).toLatin1());
        }
    }
}

} // namespace

Q_DECLARE_METATYPE(Phase)

class FocusTest : public QObject
{
    Q_OBJECT

private slots:
    void tabGoesRoundTheScreen_data();
    void tabGoesRoundTheScreen();
    void keySequences_data();
    void keySequences();
    void typingAfterTheFinishChangesNoRun();
    void noFocusMarkOnCaptions_data();
    void noFocusMarkOnCaptions();
};

void FocusTest::tabGoesRoundTheScreen_data()
{
    QTest::addColumn<Phase>("phase");
    // The controls Tab reaches, in order; empty: none, the keys go to the window.
    QTest::addColumn<QStringList>("round");

    const QStringList signIn{"userOrCode", "passwordOrName", "enterButton", "exitButton"};
    QTest::newRow("sign-in before the About box") << Phase::SignInBeforeAbout << QStringList();
    QTest::newRow("sign-in") << Phase::SignIn << signIn;
    QTest::newRow("identification") << Phase::Identification << signIn;
    QTest::newRow("example, nothing chosen") << Phase::Example << QStringList{"answerBox"};
    QTest::newRow("question, a point chosen")
        << Phase::QuestionChosen << QStringList{"answerBox", "continueButton"};
    QTest::newRow("job choice, a point chosen")
        << Phase::JobChoiceChosen << QStringList{"answerBox", "continueButton"};
    QTest::newRow("personal data")
        << Phase::PersonalData
        << QStringList{"sexChoiceItem0",       "ageChoiceItem0",
                       "educationChoiceItem0", "businessEducationField",
                       "academicDegreeField",  "positionField",
                       "standingChoiceItem0",  "standingInPositionChoiceItem0",
                       "continueButton"};
    QTest::newRow("thank-you screen") << Phase::Finished << QStringList();
}

void FocusTest::tabGoesRoundTheScreen()
{
    QFETCH(Phase, phase);
    QFETCH(QStringList, round);

    ScreenFixture f;
    bringTo(f, phase);
    QCOMPARE(focusProblem(f), QString());
    const int presses = static_cast<int>(round.size()) * 2 + 1;

    const QStringList forwards = walk(f, false, presses);
    if (round.isEmpty()) {
        QCOMPARE(forwards, QStringList(presses, QStringLiteral("(window)")));
        return;
    }
    QCOMPARE(forwards, rotatedTo(round, forwards.first(), presses));

    QStringList reversed = round;
    std::reverse(reversed.begin(), reversed.end());
    const QStringList backwards = walk(f, true, presses);
    QCOMPARE(backwards, rotatedTo(reversed, backwards.first(), presses));
}

void FocusTest::keySequences_data()
{
    QTest::addColumn<Phase>("phase");
    QTest::addColumn<QString>("keys");
    // The station closes: only by Esc or the exit button on the sign-in screens.
    QTest::addColumn<bool>("closes");
    // The steps the run moved on; a run never starts again from the keys.
    QTest::addColumn<int>("steps");

    const auto row = [](const char* name, Phase phase, const char* keys, bool closes, int steps) {
        QTest::newRow(name) << phase << QString::fromLatin1(keys) << closes << steps;
    };
    row("before About: Tab and Space", Phase::SignInBeforeAbout, "Tab*4 Space S-Tab*3 Space", false,
        0);
    row("before About: Esc", Phase::SignInBeforeAbout, "Esc", true, 0);
    row("sign-in: Tab to the exit button", Phase::SignIn, "Tab*2 Space", true, 0);
    row("sign-in: Tab to Enter", Phase::SignIn, "Tab Space", false, 0);
    row("identification: Tab to the exit button", Phase::Identification, "Tab*3 Space", true, 0);
    row("identification: Shift+Tab to the exit button", Phase::Identification, "S-Tab Space", true,
        0);
    row("identification: code only, Enter", Phase::Identification, "a b Return", false, 0);
    row("example: Tab*4 and Space", Phase::Example, "Tab*4 Space", false, 0);
    row("example: Tab*13 and Space", Phase::Example, "Tab*13 Space Return", false, 0);
    row("example: Shift+Tab, Esc, letters", Phase::Example, "S-Tab*4 Space Esc q w e Return", false,
        0);
    row("question: Tab to Continue and Space", Phase::QuestionChosen, "Tab Space", false, 1);
    row("question: Tab*4, Space, Esc", Phase::QuestionChosen, "Tab*4 Space Esc", false, 0);
    row("question: digits and Enter", Phase::QuestionChosen, "Tab*13 3 Return", false, 1);
    row("job choice: Shift+Tab*13 and Space", Phase::JobChoiceChosen, "S-Tab*13 Space Esc", false,
        1);
    row("personal data: Tab*13, Space, Esc", Phase::PersonalData, "Tab*13 Space Esc", false, 0);
    row("personal data: Enter finishes", Phase::PersonalData, "Tab*5 Return", false, 1);
    row("thank-you: everything", Phase::Finished, "Tab*5 Space S-Tab*3 Space Esc a b 1 2 Return",
        false, 0);
}

void FocusTest::keySequences()
{
    QFETCH(Phase, phase);
    QFETCH(QString, keys);
    QFETCH(bool, closes);
    QFETCH(int, steps);

    ScreenFixture f;
    bringTo(f, phase);
    const int starts = static_cast<int>(f.recording.calls.filter(QStringLiteral("header ")).size());
    const int step = f.state.step;

    press(f, keys);

    QCOMPARE(f.model.closeRequested, closes);
    QCOMPARE(f.form->isVisible(), !closes);
    QCOMPARE(f.recording.calls.filter(QStringLiteral("header ")).size(), starts);
    QCOMPARE(f.state.step - step, steps);
    if (!closes)
        QCOMPARE(focusProblem(f), QString());
}

// What the respondent types on the thank-you screen reaches no field, and the About box's OK
// starts no run there.
void FocusTest::typingAfterTheFinishChangesNoRun()
{
    ScreenFixture f;
    bringTo(f, Phase::Finished);
    press(f, "Tab x y z Tab 7 S-Tab Space");
    QCOMPARE(f.model.signIn.userOrCode, QStringLiteral("R-17"));
    f.recording.calls.clear();
    f.confirmAbout();
    QCOMPARE(f.recording.calls, QStringList());
    QCOMPARE(f.model.phase, ScreenPhase::Finished);
}

void FocusTest::noFocusMarkOnCaptions_data()
{
    QTest::addColumn<Phase>("phase");
    QTest::addColumn<QString>("control");
    QTest::newRow("the answer box's caption") << Phase::Example << QStringLiteral("answerBox");
    QTest::newRow("a radio button's text")
        << Phase::PersonalData << QStringLiteral("sexChoiceItem0");
}

// The focused control's caption looks as it does without the focus: the window's mark frames the
// control, and the style adds none of its own around the caption.
void FocusTest::noFocusMarkOnCaptions()
{
    QFETCH(Phase, phase);
    QFETCH(QString, control);

    ScreenFixture f;
    bringTo(f, phase);
    auto* focused = f.form->findChild<QWidget*>(control);
    QVERIFY(focused);
    QRect caption = focused->rect();
    if (const auto* radio = qobject_cast<QRadioButton*>(focused)) {
        // Its round indicator may show the focus; its text may not.
        QStyleOptionButton option;
        option.initFrom(radio);
        option.text = radio->text();
        caption = radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
    }
    // Reached with Tab, as a keyboard user reaches it: the styles mark only such a focus.
    int presses = 0;
    do
        f.pressKey(Qt::Key_Tab);
    while (!focused->hasFocus() && ++presses < 20);
    QVERIFY(focused->hasFocus());
    QCOMPARE(focusProblem(f), QString());
    const QImage withFocus = focused->grab(caption).toImage();
    focused->clearFocus();
    QVERIFY(!focused->hasFocus());
    QCOMPARE(focused->grab(caption).toImage(), withFocus);
}

QTEST_MAIN(FocusTest)
#include "FocusTest.moc"
