#include "ScreenFixture.h"

#include <QPushButton>
#include <QTest>

Q_DECLARE_METATYPE(ScreenPhase)

// Every way out of the station gives the taskbar back, once, whatever screen it is on.
class ClosingTest : public QObject
{
    Q_OBJECT

private slots:
    void waysOut_data()
    {
        QTest::addColumn<ScreenPhase>("phase");
        QTest::addColumn<QString>("how");
        QTest::newRow("sign-in, Esc") << ScreenPhase::SignIn << "esc";
        QTest::newRow("identification, Esc") << ScreenPhase::Identification << "esc";
        QTest::newRow("identification, exit button") << ScreenPhase::Identification << "button";
        QTest::newRow("sign-in, window closed") << ScreenPhase::SignIn << "close";
        QTest::newRow("questionnaire, window closed") << ScreenPhase::Questionnaire << "close";
        QTest::newRow("thank-you screen, window closed") << ScreenPhase::Finished << "close";
    }

    void waysOut()
    {
        QFETCH(ScreenPhase, phase);
        QFETCH(QString, how);
        ScreenFixture f;
        if (phase >= ScreenPhase::Questionnaire) {
            f.startRun(); // from start-up
            if (phase == ScreenPhase::Finished)
                f.goToStep(38);
        } else {
            f.show();
            if (phase == ScreenPhase::Identification)
                f.confirmAbout();
        }
        QCOMPARE(f.model.phase, phase);
        QCOMPARE(f.platform.calls.count(QStringLiteral("taskbar hide")), 1);

        if (how == QLatin1String("esc"))
            f.pressKey(Qt::Key_Escape);
        else if (how == QLatin1String("button"))
            QTest::mouseClick(f.control<QPushButton>("exitButton"), Qt::LeftButton);
        else
            f.form->close(); // what the window manager's close does
        QVERIFY(!f.form->isVisible());
        QCOMPARE(f.platform.calls.count(QStringLiteral("taskbar show")), 1);

        // The application quitting afterwards gives nothing back twice.
        f.send(StationEvent{StationEvent::Close});
        QCOMPARE(f.platform.calls.count(QStringLiteral("taskbar show")), 1);
    }
};

QTEST_MAIN(ClosingTest)
#include "ClosingTest.moc"
