#include "ScreenFixture.h"

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QTest>

// A key or click repaints only the controls it changed, and some controls skip what lies
// outside the repainted area (a group box's title) or keep what they laid out before (the
// status line's prompts). What is on screen afterwards must be what a full repaint draws.
class PartialRepaintTest : public QObject
{
    Q_OBJECT

    static QImage onScreen(const ScreenFixture& f)
    {
        QApplication::processEvents();
        return f.form->screen()->grabWindow(f.form->winId()).toImage();
    }

    // The window as it is, against the window drawn again from scratch.
    static void compareWithFullRepaint(const ScreenFixture& f, const char* after)
    {
        const QImage partial = onScreen(f);
        f.form->repaint();
        const QImage full = onScreen(f);
        QVERIFY(!partial.isNull());
        QCOMPARE(partial.size(), full.size());
        QVERIFY2(partial == full, after);
    }

private slots:
    void answerAndGoOn_data()
    {
        QTest::addColumn<int>("step");
        QTest::newRow("example") << 0;
        QTest::newRow("part 1, first item") << 1;
        QTest::newRow("part 1, last item") << 20;
        QTest::newRow("part 2") << 21;
        QTest::newRow("part 2, last item") << 26;
        QTest::newRow("part 3, first pair") << 27;
        QTest::newRow("part 3, last pair") << 33;
        QTest::newRow("part 4, last item") << 36;
    }

    void answerAndGoOn()
    {
        QFETCH(int, step);
        ScreenFixture f;
        f.startRun();
        f.goToStep(step);
        QCOMPARE(f.state.step, step);
        onScreen(f);

        f.clickPoint(2);
        compareWithFullRepaint(f, "a point chosen");
        f.clickPoint(1);
        compareWithFullRepaint(f, "another point chosen");
        f.pressKey(Qt::Key_Return);
        QCOMPARE(f.state.step, step + 1);
        compareWithFullRepaint(f, "Enter");
    }

    void personalDataToThanks()
    {
        ScreenFixture f;
        f.startRun();
        f.goToStep(37);
        onScreen(f);
        QTest::mouseClick(f.control("sexChoiceItem1"), Qt::LeftButton);
        compareWithFullRepaint(f, "a radio item chosen");
        f.clickContinue();
        compareWithFullRepaint(f, "the thank-you screen");
    }
};

QTEST_MAIN(PartialRepaintTest)
#include "PartialRepaintTest.moc"
