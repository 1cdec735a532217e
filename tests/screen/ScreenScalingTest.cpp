// The whole layout scaled as one to the window, on the common screens at their usual scale
// factors: every control on screen and every text whole, the layout centred and its proportions
// kept, and the points, Continue, the digits and Enter working there. One run takes the screens
// of the scale factor it runs at (QT_SCALE_FACTOR); ctest runs it at 100, 125, 150 and 200 %.

#include "AnswerScaleView.h"
#include "ClippedTexts.h"
#include "CommonScreens.h"
#include "LayoutScale.h"
#include "Parts.h"
#include "ScaleGeometry.h"
#include "ScreenFixture.h"
#include "SurveyLayout.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTest>

namespace {

// The visible controls that stand out of the window, wholly or in part.
QStringList outside(const QWidget& window)
{
    QStringList out;
    for (const QWidget* control : window.findChildren<const QWidget*>()) {
        if (!control->isVisible() || control->isWindow())
            continue;
        const QRect inWindow(control->mapTo(&window, QPoint(0, 0)), control->size());
        if (!window.rect().contains(inWindow))
            out << QStringLiteral("%1 at %2,%3 %4x%5")
                       .arg(control->objectName())
                       .arg(inWindow.x())
                       .arg(inWindow.y())
                       .arg(inWindow.width())
                       .arg(inWindow.height());
    }
    return out;
}

} // namespace

class ScreenScalingTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everythingOnScreenAndWhole_data();
    void everythingOnScreenAndWhole();
    void answersByClicksAndKeys_data();
    void answersByClicksAndKeys();
    void circlesAndPicturesScale_data();
    void circlesAndPicturesScale();

private:
    void screens();
    int m_percent = 100;
};

void ScreenScalingTest::initTestCase()
{
    m_percent = qRound(QGuiApplication::primaryScreen()->devicePixelRatio() * 100);
}

void ScreenScalingTest::screens()
{
    QTest::addColumn<QSize>("area");
    int rows = 0;
    for (const CommonScreens::Screen& screen : CommonScreens::All) {
        if (screen.percent != m_percent)
            continue;
        for (const CommonScreens::Area& area : CommonScreens::areas(screen))
            QTest::newRow(qPrintable(area.name)) << area.size;
        ++rows;
    }
    if (rows == 0)
        QSKIP("no common screen has this scale factor");
}

void ScreenScalingTest::everythingOnScreenAndWhole_data()
{
    screens();
}

// Through the sign-in, every step and the thank-you screen.
void ScreenScalingTest::everythingOnScreenAndWhole()
{
    QFETCH(QSize, area);
    QStringList problems;
    const auto look = [&](const ScreenFixture& f, const QString& where) {
        for (const QString& control : outside(*f.form))
            problems << where + QStringLiteral(": off screen: ") + control;
        for (const QString& text : ClippedTexts::of(f.form.get()))
            problems << where + QStringLiteral(": ") + text;
    };
    {
        ScreenFixture f;
        f.requireOperator();
        f.form->resize(area);
        f.show();
        f.confirmAbout();
        look(f, QStringLiteral("sign-in"));
    }
    ScreenFixture f;
    f.form->resize(area);
    f.show();
    f.confirmAbout();
    look(f, QStringLiteral("identification"));
    f.startRun();
    for (int step = 0; step <= Resource::PersonalDataStep; ++step) {
        f.goToStep(step);
        look(f, QStringLiteral("step %1").arg(step));
    }
    f.goToStep(Resource::PersonalDataStep + 1);
    look(f, QStringLiteral("thank-you"));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));

    // The design scaled as one, as large as fits, centred.
    const LayoutScale scale = LayoutScale::fitting(area);
    const QRect panel(f.control("surveyPanel")->pos(), f.control("surveyPanel")->size());
    QCOMPARE(panel, scale.area());
    QVERIFY(panel.width() == area.width() || panel.height() == area.height());
    QVERIFY(qAbs(panel.center().x() - QRect(QPoint(), area).center().x()) <= 1);
}

void ScreenScalingTest::answersByClicksAndKeys_data()
{
    screens();
}

// A click where the design puts a point or Continue, once scaled, lands on it; the digits and
// Enter answer as on any screen.
void ScreenScalingTest::answersByClicksAndKeys()
{
    QFETCH(QSize, area);
    ScreenFixture f;
    f.form->resize(area);
    f.startRun();
    const LayoutScale scale = LayoutScale::fitting(area);
    const auto click = [&](const QRect& design) {
        const QPoint at = scale.point(design.center());
        QWidget* target = f.form->childAt(at);
        QVERIFY(target);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(f.form.get(), at));
    };
    for (const int step : {0, 1, Resource::Parts[2].firstStep}) {
        f.goToStep(step);
        const int points = f.model.survey.scale.shownPoints();
        const QRect box = ScaleGeometry::box(points);
        click(ScaleGeometry::button(points).translated(box.topLeft()));
        QCOMPARE(f.model.survey.scale.pressedPoint(), points);
        click(SurveyLayout::ContinueButton);
        QCOMPARE(f.state.step, step + 1);
    }
    f.pressKey(Qt::Key_2);
    QCOMPARE(f.model.survey.scale.pressedPoint(), 2);
    f.pressKey(Qt::Key_Return);
    QCOMPARE(f.state.step, Resource::Parts[2].firstStep + 2);
}

void ScreenScalingTest::circlesAndPicturesScale_data()
{
    screens();
}

// The radio buttons' circles and the buttons' pictures are drawn at the layout's scale beside
// their texts, not at the style's or the picture's own size.
void ScreenScalingTest::circlesAndPicturesScale()
{
    QFETCH(QSize, area);
    ScreenFixture design;
    design.startRun();
    design.goToStep(Resource::PersonalDataStep);
    ScreenFixture f;
    f.form->resize(area);
    f.startRun();
    f.goToStep(Resource::PersonalDataStep);
    const qreal factor = LayoutScale::fitting(area).factor();
    const auto circle = [](const ScreenFixture& on) {
        const QWidget* radio = on.control("sexChoiceItem0");
        return radio->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, radio);
    };
    QVERIFY2(qAbs(circle(f) - circle(design) * factor) <= 1,
             qPrintable(QStringLiteral("circle of %1 px at %2 times the design's %3 px")
                            .arg(circle(f))
                            .arg(factor)
                            .arg(circle(design))));
    const auto* button = f.control<QPushButton>("continueButton");
    const QSize picture = button->icon().actualSize(button->iconSize());
    QCOMPARE(picture, LayoutScale::fitting(area).size(QSize(18, 18)));
}

QTEST_MAIN(ScreenScalingTest)
#include "ScreenScalingTest.moc"
