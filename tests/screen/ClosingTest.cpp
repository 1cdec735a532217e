#include "ScreenFixture.h"

#include <QPushButton>
#include <QTest>

// Every way out of the station gives the taskbar back, once, whatever screen it is on.
class ClosingTest : public QObject
{
    Q_OBJECT

private slots:
    void waysOut_data()
    {
        QTest::addColumn<int>("phase");
        QTest::addColumn<QString>("how");
        QTest::newRow("sign-in, Esc") << int(PhaseSignIn) << "esc";
        QTest::newRow("identification, Esc") << int(PhaseIdentification) << "esc";
        QTest::newRow("identification, exit button") << int(PhaseIdentification) << "button";
        QTest::newRow("sign-in, window closed") << int(PhaseSignIn) << "close";
        QTest::newRow("questionnaire, window closed") << int(PhaseQuestionnaire) << "close";
        QTest::newRow("thank-you screen, window closed") << int(PhaseFinished) << "close";
    }

    void waysOut()
    {
        QFETCH(int, phase);
        QFETCH(QString, how);
        ScreenFixture f;
        if (phase >= PhaseQuestionnaire) {
            f.startRun(); // from start-up
            if (phase == PhaseFinished)
                f.goToStep(38);
        } else {
            f.show();
            if (phase == PhaseIdentification)
                f.confirmAbout();
        }
        QCOMPARE(f.model.ScreenPhase, phase);
        QCOMPARE(f.platform.calls.count(QStringLiteral("taskbar hide")), 1);

        if (how == QLatin1String("esc"))
            f.pressKey(Qt::Key_Escape);
        else if (how == QLatin1String("button"))
            QTest::mouseClick(f.control<QPushButton>("BtnExit"), Qt::LeftButton);
        else
            f.form->close(); // what the window manager's close does
        QVERIFY(!f.form->isVisible());
        QCOMPARE(f.platform.calls.count(QStringLiteral("taskbar show")), 1);

        // The application quitting afterwards gives nothing back twice.
        f.send(StationEvent{StationEvent::FormClose});
        QCOMPARE(f.platform.calls.count(QStringLiteral("taskbar show")), 1);
    }
};

QTEST_MAIN(ClosingTest)
#include "ClosingTest.moc"
