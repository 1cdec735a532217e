// Digit keys on a real X server: the station must see the key itself, whatever the Russian
// layout or a held modifier make of it, and the focused field still gets the character.

#include "AnswerScaleView.h"
#include "ScreenFixture.h"
#include "XvfbTestMain.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

namespace {

// Passed to the runner in main and read by initTestCase, which skips the whole class while it is
// empty. setxkbmap gets it as an argument; xdotool gets none and uses the display in its inherited
// environment.
QByteArray serverDisplay;

// Blocks until the program ends. Only exit code 0 counts as success: a program that cannot start
// or crashes yields a negative code and so false.
bool run(const QString& program, const QStringList& arguments)
{
    return QProcess::execute(program, arguments) == 0;
}

} // namespace

class X11KeysTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void digitKeys_data();
    void digitKeys();
    void digitInFieldUnderRussianLayout();

private:
    // Sets the layout, brings the run to step 1 and gives the window the X input focus.
    void prepare(ScreenFixture& f, const QString& layout, int step);
    void press(const QString& keys);
};

void X11KeysTest::initTestCase()
{
    if (serverDisplay.isEmpty())
        QSKIP("Xvfb could not be started");
    for (const char* tool : {"xdotool", "setxkbmap"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(QLatin1String(tool))));
    }
}

void X11KeysTest::prepare(ScreenFixture& f, const QString& layout, int step)
{
    // The layout belongs to the X server, not to the window, and outlives the test row, so each
    // row sets its own before pressing a key.
    QVERIFY(run(QStringLiteral("setxkbmap"),
                {QStringLiteral("-display"), QString::fromLatin1(serverDisplay), layout}));
    f.startRun();
    f.goToStep(step);
    // xdotool's key command names no window here, so the keys go to whichever one has the focus.
    // --sync waits for the server to move it, and the next check waits until Qt has noticed too.
    QVERIFY(run(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                                            QString::number(f.form->winId())}));
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
}

void X11KeysTest::press(const QString& keys)
{
    QVERIFY(run(QStringLiteral("xdotool"), {QStringLiteral("key"), keys}));
    // The key events come back from the server; let them arrive.
    QTest::qWait(100);
}

void X11KeysTest::digitKeys_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("keys");
    // 0 means that no answer may be recorded; digitKeys then stops before looking for a button or
    // pressing Return.
    QTest::addColumn<int>("answer");

    QTest::newRow("us 3") << "us"
                          << "3" << 3;
    QTest::newRow("us Alt+4") << "us"
                              << "alt+4" << 4;
    QTest::newRow("ru Shift+3, typed as №") << "ru"
                                            << "shift+3" << 3;
    QTest::newRow("ru Ctrl+6") << "ru"
                               << "ctrl+6" << 6;
    QTest::newRow("ru keypad 2") << "ru"
                                 << "KP_2" << 0;
    QTest::newRow("ru 8, beyond the scale") << "ru"
                                            << "8" << 0;
}

void X11KeysTest::digitKeys()
{
    QFETCH(QString, layout);
    QFETCH(QString, keys);
    QFETCH(int, answer);

    ScreenFixture f;
    prepare(f, layout, 1);
    press(keys);
    QCOMPARE(f.state.run.answers[1], answer);
    if (answer == 0)
        return;
    QVERIFY(f.scaleButton(answer)->isChecked());
    press(QStringLiteral("Return"));
    QCOMPARE(f.state.step, 2);
}

void X11KeysTest::digitInFieldUnderRussianLayout()
{
    ScreenFixture f;
    prepare(f, QStringLiteral("ru"), 37);
    auto* field = f.control<QLineEdit>("academicDegreeField");
    QTest::mouseClick(field, Qt::LeftButton);
    field->end(false);
    press(QStringLiteral("shift+2"));
    QCOMPARE(field->text(), QStringLiteral("\""));
    QCOMPARE(f.model.survey.personal.academicDegree, QStringLiteral("\""));
    QCOMPARE(f.model.survey.scale.pressedPoint(), 2);
}

int main(int argc, char** argv)
{
    return runOnPrivateXServer<X11KeysTest>(argc, argv, serverDisplay);
}

#include "X11KeysTest.moc"
