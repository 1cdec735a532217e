// The survey screen over a real run: what the window shows at the milestone steps, the scale's
// pressed state, the sign-in screen's states, a run answered by mouse alone, and a second run.

#include "AnswerScaleView.h"
#include "CaptionBox.h"
#include "ReportStore.h"
#include "Resource.h"
#include "ScreenFixture.h"
#include "StatusPanel.h"
#include "TextBox.h"

#include <QButtonGroup>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

namespace {

// Counts the paint events a widget receives.
class PaintCounter final : public QObject
{
public:
    // Qt drops the filter when the counter is destroyed, so a counter on the stack may go before
    // the widget it watches.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::Paint ? 1 : 0;
        // False passes the event on, so the widget still paints while it is being counted.
        return false;
    }
    int count = 0;
};

// The points the answer scale shows in its box (which may itself be covered).
QList<int> visiblePoints(const ScreenFixture& f)
{
    QList<int> points;
    const QWidget* box = f.control("answerBox");
    for (int k = 1; k <= 7; ++k) {
        if (f.scaleButton(k)->isVisibleTo(box) &&
            f.form->answerScale().pointTick(k)->isVisibleTo(box))
            points << k;
    }
    return points;
}

QList<int> visibleCaptions(const ScreenFixture& f)
{
    QList<int> points;
    for (int k = 1; k <= 7; ++k) {
        if (!f.form->answerScale().pointCaption(k)->isHidden())
            points << k;
    }
    return points;
}

QString withLf(QString text)
{
    // The model's texts may break lines with CR LF, while the controls give back plain LF; without
    // this the comparison would fail on the line ends alone.
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

bool isOver(QWidget* panel, QWidget* top, QPoint at)
{
    // childAt gives the deepest visible child at the point, so the search climbs from there until
    // it meets `top`. With no child at the point the loop does not run and the answer is false.
    for (QWidget* w = panel->childAt(at); w; w = w->parentWidget()) {
        if (w == top)
            return true;
    }
    return false;
}

} // namespace

class SurveyRenderTest : public QObject
{
    Q_OBJECT

private slots:
    void milestones_data();
    void milestones();
    void thankYouScreen();
    void reportWaitsForTheThankYouScreen();
    void pressedPoint();
    void signInScreen();
    void hiddenFocusTargetWaits();
    void mouseRunWritesReport();
    void enterDuringARunKeepsTheScale();
};

void SurveyRenderTest::milestones_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("questionsShown");
    QTest::addColumn<QString>("questionsCaption");
    QTest::addColumn<bool>("jobsShown");
    QTest::addColumn<bool>("answerShown");
    QTest::addColumn<QString>("answerCaption");
    QTest::addColumn<bool>("personalPanelShown");
    QTest::addColumn<bool>("continueEnabled");
    QTest::addColumn<QList<int>>("points");
    QTest::addColumn<QList<int>>("captions");
    QTest::addColumn<QRect>("answerGeometry");
    QTest::addColumn<int>("lineWidth");

    const QString scale = QStringLiteral("Шкала оценок");
    const QList<int> seven{1, 2, 3, 4, 5, 6, 7};
    const QList<int> five{1, 2, 3, 4, 5};
    const QList<int> three{1, 2, 3};
    const QList<int> anchors{1, 4, 7};
    const QRect wide(8, 496, 1007, 185);
    const QRect middle(150, 496, 723, 185);
    const QRect narrow(292, 496, 439, 185);

    QTest::newRow("0 example") << 0 << true << QStringLiteral("Пример вопроса:") << false << true
                               << scale << false << false << seven << anchors << wide << 853;
    QTest::newRow("1 part 1") << 1 << true << QStringLiteral("Часть 1. Содержание работы") << false
                              << true << scale << false << false << seven << anchors << wide << 853;
    const QString part2 =
        QStringLiteral("Часть 2. Насколько Вы удовлетворены следующими аспектами вашей работы?");
    QTest::newRow("21 part 2") << 21 << true << part2 << false << true << scale << false << false
                               << seven << seven << wide << 853;
    QTest::newRow("27 part 3") << 27 << false << part2 << true << true << QString() << false
                               << false << five << five << middle << 569;
    QTest::newRow("34 part 4") << 34 << true << QStringLiteral("Часть 4. Ваше отношение к работе")
                               << false << true << QString() << false << false << three << three
                               << narrow << 285;
    // The personal-data panel covers the question and the answer box: they are hidden.
    QTest::newRow("37 personal data")
        << 37 << false << QStringLiteral("Часть 4. Ваше отношение к работе") << false << false
        << QString() << true << true << three << three << narrow << 285;
}

void SurveyRenderTest::milestones()
{
    QFETCH(int, step);
    QFETCH(bool, questionsShown);
    QFETCH(QString, questionsCaption);
    QFETCH(bool, jobsShown);
    QFETCH(bool, answerShown);
    QFETCH(QString, answerCaption);
    QFETCH(bool, personalPanelShown);
    QFETCH(bool, continueEnabled);
    QFETCH(QList<int>, points);
    QFETCH(QList<int>, captions);
    QFETCH(QRect, answerGeometry);
    QFETCH(int, lineWidth);

    ScreenFixture f;
    f.startRun();
    f.goToStep(step);
    QCOMPARE(f.state.step, step);

    auto* questions = f.control<QGroupBox>("questionBox");
    QCOMPARE(questions->isVisible(), questionsShown);
    QCOMPARE(questions->title(), questionsCaption);
    QCOMPARE(f.control("jobABox")->isVisible(), jobsShown);
    QCOMPARE(f.control("jobBBox")->isVisible(), jobsShown);
    auto* answer = f.control<QGroupBox>("answerBox");
    QCOMPARE(answer->isVisible(), answerShown);
    QCOMPARE(answer->title(), answerCaption);
    QCOMPARE(answer->geometry(), answerGeometry);
    QCOMPARE(f.form->answerScale().scaleLine()->width(), lineWidth);
    QCOMPARE(f.control("personalPanel")->isVisible(), personalPanelShown);
    QCOMPARE(f.control("continueButton")->isEnabled(), continueEnabled);
    QCOMPARE(f.control<QStatusBar>("statusLine")->isVisible(), true);
    QCOMPARE(visiblePoints(f), points);
    QCOMPARE(visibleCaptions(f), captions);

    // The texts are the model's, whatever step they were last set at.
    const SurveyScreen& s = f.model.survey;
    QCOMPARE(f.control<TextBox>("questionText")->toPlainText(), withLf(s.questionText));
    QCOMPARE(f.control<TextBox>("jobAText")->toPlainText(), withLf(s.jobAText));
    QCOMPARE(f.control<TextBox>("instructionText")->toPlainText(),
             s.instructionText.lines.join(QLatin1Char('\n')));
    QCOMPARE(f.control<StatusPanel>("statusLinePanel")->text(), s.statusLine.text);
    for (int k = 1; k <= 7; ++k)
        QCOMPARE(f.form->answerScale().pointCaption(k)->text(), withLf(s.scale.point(k).caption));

    // The survey panel is in front; the personal data, when shown, covers questions and scale.
    QWidget* surveyPanel = f.control("surveyPanel");
    QVERIFY(isOver(f.form.get(), surveyPanel, QPoint(500, 100)));
    if (personalPanelShown) {
        QWidget* personalPanel = f.control("personalPanel");
        QVERIFY(isOver(surveyPanel, personalPanel, QPoint(500, 420)));
        QVERIFY(isOver(surveyPanel, personalPanel, QPoint(500, 600)));
    }
}

void SurveyRenderTest::thankYouScreen()
{
    ScreenFixture f;
    f.startRun();
    f.goToStep(37);
    f.clickContinue();
    QCOMPARE(f.model.phase, ScreenPhase::Finished);

    for (const char* hidden : {"questionBox", "jobABox", "jobBBox", "answerBox", "personalPanel",
                               "continueButton", "statusLine"})
        QVERIFY2(!f.control(hidden)->isVisible(), hidden);

    auto* instruction = f.control<TextBox>("instructionText");
    QVERIFY(instruction->isVisible());
    QCOMPARE(instruction->toPlainText(),
             QStringLiteral("\n\nЗадание выполнено.\n\nСпасибо за работу."));
    // 24 points at the design's 96 dpi.
    QCOMPARE(instruction->font().pixelSize(), 32);
    QVERIFY(instruction->font().bold());
    QCOMPARE(instruction->font().family(), QStringLiteral("Courier New"));
    QCOMPARE(instruction->palette().color(QPalette::Text), QColor(Qt::blue));
    QCOMPARE(instruction->document()->defaultTextOption().alignment() & Qt::AlignHorizontal_Mask,
             Qt::AlignHCenter);
    // Centred in the box, not merely within the longest line.
    const QTextBlock line = instruction->document()->findBlockByNumber(2);
    const QRectF drawn = line.layout()->lineAt(0).naturalTextRect();
    const qreal middle = instruction->viewport()->width() / 2.0;
    QVERIFY2(qAbs(drawn.center().x() - middle) < 12,
             qPrintable(QStringLiteral("%1 vs %2").arg(drawn.center().x()).arg(middle)));
}

// As the program saves: the thank-you screen is drawn before the report is written (that waits
// for the disk), and the report is still written before the Enter's event is over.
void SurveyRenderTest::reportWaitsForTheThankYouScreen()
{
    ScreenFixture f(QString(), StepMachine::Saving::AfterThankYou);
    f.startRun();
    f.goToStep(37);
    QWidget* thanks = f.control<TextBox>("instructionText")->viewport();
    PaintCounter painted(thanks);
    QString drawnAtWrite;
    f.recording.onWrite = [&] {
        drawnAtWrite = painted.count > 0 ? f.control<TextBox>("instructionText")->toPlainText()
                                         : QStringLiteral("nothing");
    };
    f.clickContinue();

    QCOMPARE(f.recording.calls.count(QStringLiteral("write")), 1);
    QCOMPARE(drawnAtWrite, QStringLiteral("\n\nЗадание выполнено.\n\nСпасибо за работу."));
    QVERIFY(!f.core->steps.reportDue());
}

void SurveyRenderTest::pressedPoint()
{
    ScreenFixture f;
    f.startRun();
    f.goToStep(1);
    AnswerScaleView& scale = f.form->answerScale();

    f.clickPoint(3);
    f.model.survey.statusLine.text.clear();
    f.clickPoint(3); // the pressed one stays pressed and is chosen again
    QVERIFY(f.scaleButton(3)->isChecked());
    QCOMPARE(f.model.survey.statusLine.text, QString::fromUtf8(StepMachine::StatusNextQuestion));
    QCOMPARE(f.state.run.answers[1], 3);
    f.clickPoint(5);
    QCOMPARE(f.state.run.answers[1], 5);
    for (int k = 1; k <= 7; ++k) {
        QCOMPARE(f.scaleButton(k)->isChecked(), k == 5);
        QCOMPARE(f.scaleButton(k)->palette().color(QPalette::ButtonText),
                 k == 5 ? QColor(Qt::red) : QColor(Qt::black));
    }

    // Continue releases the exclusive group's pressed button and blackens every numeral.
    f.clickContinue();
    QCOMPARE(f.state.step, 2);
    QCOMPARE(f.scaleButton(5)->group()->checkedId(), -1);
    for (int k = 1; k <= 7; ++k) {
        QVERIFY(!f.scaleButton(k)->isChecked());
        QCOMPARE(f.scaleButton(k)->palette().color(QPalette::ButtonText), QColor(Qt::black));
    }
    QVERIFY(!f.control("continueButton")->isEnabled());
    QCOMPARE(scale.pointButton(1)->group()->exclusive(), true);
}

void SurveyRenderTest::signInScreen()
{
    ScreenFixture f;
    f.requireOperator(QStringLiteral("s3cret"));
    f.show();
    auto* user = f.control<QLineEdit>("userOrCode");
    auto* password = f.control<QLineEdit>("passwordOrName");
    QVERIFY(!user->isVisible());

    f.confirmAbout(); // wrong (empty) sign-in: the password field takes the focus
    QVERIFY(user->isVisible() && password->isVisible());
    QVERIFY(f.control("enterButton")->isVisible() && f.control("exitButton")->isVisible());
    QCOMPARE(f.form->focusWidget(), password);
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    QCOMPARE(password->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, password),
             int('*'));

    ScreenFixture::typeInto(user, QStringLiteral("operator"));
    ScreenFixture::typeInto(password, QStringLiteral("wrong"));
    QTest::mouseClick(f.control<QPushButton>("enterButton"), Qt::LeftButton);
    QCOMPARE(user->text(), QStringLiteral("operator"));
    QCOMPARE(password->text(), QString());
    QCOMPARE(f.model.phase, ScreenPhase::SignIn);

    ScreenFixture::typeInto(password, QStringLiteral("s3cret"));
    QCOMPARE(f.model.signIn.passwordOrName, QStringLiteral("s3cret"));
    QTest::mouseClick(f.control<QPushButton>("enterButton"), Qt::LeftButton);
    QCOMPARE(f.model.phase, ScreenPhase::Identification);
    QCOMPARE(user->text(), QString());
    QCOMPARE(password->text(), QString());
    QCOMPARE(password->echoMode(), QLineEdit::Normal);
    QCOMPARE(f.form->focusWidget(), user);
    QCOMPARE(f.control<QGroupBox>("userBox")->title(), QStringLiteral("Введите код обследуемого"));
    QCOMPARE(f.control<QGroupBox>("passwordBox")->title(),
             QStringLiteral("Введите Фамилию И.О. обследуемого"));

    ScreenFixture::typeInto(user, QStringLiteral("R-17"));
    ScreenFixture::typeInto(password, QStringLiteral("Петров П.П."));
    QTest::mouseClick(f.control<QPushButton>("enterButton"), Qt::LeftButton);
    QCOMPARE(f.model.phase, ScreenPhase::Questionnaire);
    QCOMPARE(f.recording.calls.value(0), QStringLiteral("header R-17 Петров П.П."));
    // The survey panel comes to the front, the focus to the answer box.
    QCOMPARE(f.form->childAt(500, 100)->window(), f.form.get());
    QVERIFY(f.control("surveyPanel")->isAncestorOf(f.form->childAt(500, 100)));
    QCOMPARE(f.form->focusWidget(), f.control("answerBox"));
}

void SurveyRenderTest::hiddenFocusTargetWaits()
{
    // Enter right after start-up passes the empty sign-in while its fields are still hidden:
    // the focus request waits, no error is shown, and it is applied once the fields appear.
    ScreenFixture f;
    f.show();
    QCOMPARE(f.form->focusWidget(), nullptr);
    f.pressKey(Qt::Key_Return);
    QCOMPARE(f.model.phase, ScreenPhase::Identification);
    QCOMPARE(f.form->focusWidget(), nullptr);
    QVERIFY(f.errors.errors.isEmpty());

    f.confirmAbout();
    QCOMPARE(f.form->focusWidget(), f.control("passwordOrName"));
}

void SurveyRenderTest::mouseRunWritesReport()
{
    QTemporaryDir results;
    QVERIFY(results.isValid());
    // With a folder given the core writes through the real report, and `recording` stays out of
    // it. The folder is declared before the fixture so that it outlives the store using it.
    ScreenFixture f(results.path());
    f.startRun(QStringLiteral("M-5"), QStringLiteral("Сидоров С.С."));
    f.clickPoint(2); // the example: stored nowhere
    f.goToStep(37);
    f.clickContinue();

    QCOMPARE(f.model.phase, ScreenPhase::Finished);
    QVERIFY2(f.errors.errors.isEmpty(), qPrintable(f.errors.errors.join('\n')));
    // Starts at 1 because the example is not stored. The expected value repeats goToStep()'s rule,
    // but takes the number of points from Resource and not from the screen: step 8 with seven
    // points gives 1 + 8 % 7 = 2.
    for (int step = 1; step <= Resource::LastQuestionStep; ++step) {
        QCOMPARE(f.state.run.answers[static_cast<std::size_t>(step)],
                 1 + step % Resource::pointsOfStep(step));
    }
    QFile report(f.store->reportPath(QStringLiteral("M-5")));
    QVERIFY2(report.exists(), qPrintable(report.fileName()));
    QVERIFY(report.size() > 0);
    QVERIFY(f.platform.calls.contains(QStringLiteral("sound ID_FINISH")));
}

void SurveyRenderTest::enterDuringARunKeepsTheScale()
{
    ScreenFixture f;
    f.startRun();
    f.goToStep(34);
    QCOMPARE(visiblePoints(f), (QList<int>{1, 2, 3}));

    // The sign-in's Enter action, as the identification's fields would still start a run: the
    // scale is neither built again nor widened.
    f.send(StationEvent{StationEvent::Confirm});
    f.confirmAbout();
    QCOMPARE(f.model.survey.scale.buildCount(), 1);
    QGroupBox* box = f.control<QGroupBox>("answerBox");
    QCOMPARE(box->findChildren<QPushButton*>().size(), 7);
    QCOMPARE(visiblePoints(f), (QList<int>{1, 2, 3}));
    QCOMPARE(f.state.step, 34);
    QCOMPARE(f.control<QGroupBox>("questionBox")->title(),
             QStringLiteral("Часть 4. Ваше отношение к работе"));
}

// The test class is declared in a .cpp file, so the code moc generates for it has to be included
// here, after the class.
QTEST_MAIN(SurveyRenderTest)
#include "SurveyRenderTest.moc"
