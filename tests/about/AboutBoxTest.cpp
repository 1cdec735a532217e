#include "AboutBox.h"

#include "LayoutScale.h"
#include "ShadowLabel.h"
#include "StationApplication.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The About box and the way it leads into the sign-in, in the station as the shell wires it.
class AboutBoxTest : public QObject
{
    Q_OBJECT

    static StationApplication::Paths pathsIn(const QTemporaryDir& dir)
    {
        // The three paths lie under the test's own folder, which is still empty when the station
        // starts. The folder is removed with its QTemporaryDir, so that object has to outlive the
        // application.
        StationApplication::Paths p;
        p.settings = dir.filePath(QStringLiteral("ORINMotiv.ini"));
        p.results = dir.filePath(QStringLiteral("Results"));
        p.fallback = dir.filePath(QStringLiteral("spare"));
        return p;
    }

private slots:
    void layout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("OK button") << "okButton" << QRect(111, 196, 75, 25);
        QTest::newRow("panel") << "aboutPanel" << QRect(8, 8, 281, 185);
        QTest::newRow("title") << "ProductName" << QRect(72, 10, 169, 15);
        QTest::newRow("icon") << "ProgramIcon" << QRect(12, 8, 32, 32);
        QTest::newRow("study") << "StudyLabel" << QRect(69, 26, 187, 39);
        QTest::newRow("contact") << "ContactLabel" << QRect(16, 128, 250, 16);
        QTest::newRow("web") << "WebLabel" << QRect(16, 147, 250, 16);
        QTest::newRow("mail") << "MailLabel" << QRect(8, 164, 250, 16);
    }

    void layout()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        const AboutBox box(AboutTexts{QStringLiteral("a"), QStringLiteral("w"), QStringLiteral("e"),
                                      QStringLiteral("Р")});
        QCOMPARE(box.windowTitle(), QStringLiteral("О программе"));
        QCOMPARE(box.size(), QSize(298, 225));
        const QWidget* w = box.findChild<QWidget*>(name);
        QVERIFY(w);
        QCOMPARE(w->geometry(), geometry);
    }

    // Opened from a window whose layout is scaled, the box is scaled as its window's layout is,
    // and centred on the screen, each time it opens.
    void scalesWithTheWindowAndIsCentred()
    {
        QWidget window;
        AboutBox box(AboutTexts{}, &window);
        for (const QSize& size : {QSize(1920, 1050), QSize(1024, 749), QSize(800, 570)}) {
            window.resize(size);
            box.render(true);
            const LayoutScale scale = LayoutScale::fitting(size);
            QCOMPARE(box.size(), scale.size(QSize(298, 225)));
            QCOMPARE(box.findChild<QWidget*>(QStringLiteral("okButton"))->geometry(),
                     scale.rect(QRect(111, 196, 75, 25)));
            const QPoint middle = box.screen()->geometry().center();
            // Its frame, where the window system gives it one, goes around the centred box.
            const QPoint off = box.geometry().center() - middle;
            const QPoint frame = box.geometry().topLeft() - box.frameGeometry().topLeft();
            QVERIFY2(qAbs(off.x()) <= frame.x() + 1 && qAbs(off.y()) <= frame.y() + 1,
                     qPrintable(QStringLiteral("%1 px off the middle").arg(off.manhattanLength())));
            box.render(false);
        }
    }

    void textsComeFromTheSettings()
    {
        const AboutBox box(AboutTexts{QString(), QStringLiteral("example.invalid"),
                                      QStringLiteral("mail.invalid"),
                                      QStringLiteral("Петрова Е.В.")});
        QCOMPARE(box.findChild<QLabel*>(QStringLiteral("WebLabel"))->text(),
                 QStringLiteral("Сайт: example.invalid"));
        QCOMPARE(box.findChild<QLabel*>(QStringLiteral("MailLabel"))->text(),
                 QStringLiteral("Почта: mail.invalid"));
        QVERIFY(box.findChild<QLabel*>(QStringLiteral("StudyLabel"))
                    ->text()
                    .endsWith(QStringLiteral("\nПетрова Е.В.")));
        QCOMPARE(box.findChild<QLabel*>(QStringLiteral("ProgramIcon"))->toolTip(),
                 QStringLiteral("Щёлкните здесь дважды!"));
        QCOMPARE(box.findChild<ShadowLabel*>(QStringLiteral("ProductName"))->text(),
                 QStringLiteral("ORIN-Мотивация работой"));
    }

    void keys()
    {
        AboutBox box(AboutTexts{});
        QSignalSpy ok(&box, &AboutBox::okClicked);
        box.render(true);
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QTest::keyClick(&box, Qt::Key_Escape);
        QVERIFY(box.isVisible());
        QCOMPARE(ok.count(), 0);
        QTest::keyClick(&box, Qt::Key_Return);
        QCOMPARE(ok.count(), 1);
    }

    void okLeadsIntoTheSignIn()
    {
        QTemporaryDir dir;
        StationApplication app(pathsIn(dir));
        app.start();
        QVERIFY(QTest::qWaitForWindowExposed(&app.mainWindow()));
        QVERIFY(!app.aboutBox().isVisible());

        app.mainWindow().systemCommand(AboutCommand);
        QVERIFY(app.aboutBox().isVisible());
        QTest::mouseClick(app.aboutBox().findChild<QPushButton*>(QStringLiteral("okButton")),
                          Qt::LeftButton);
        QVERIFY(!app.aboutBox().isVisible());
        QCOMPARE(app.screen().phase, ScreenPhase::Identification);
        QVERIFY(app.mainWindow().findChild<QWidget*>(QStringLiteral("userBox"))->isVisible());
    }

    void closeBoxOnlyHides()
    {
        QTemporaryDir dir;
        StationApplication app(pathsIn(dir));
        app.start();
        app.mainWindow().systemCommand(AboutCommand);
        QVERIFY(app.aboutBox().isVisible());
        app.aboutBox().close();
        QVERIFY(!app.aboutBox().isVisible());
        QVERIFY(!app.screen().aboutVisible);
        QCOMPARE(app.screen().phase, ScreenPhase::SignIn);
        QVERIFY(!app.mainWindow().findChild<QWidget*>(QStringLiteral("userBox"))->isVisible());

        // It opens again at any phase.
        app.mainWindow().systemCommand(AboutCommand);
        QVERIFY(app.aboutBox().isVisible());
    }
};

QTEST_MAIN(AboutBoxTest)
#include "AboutBoxTest.moc"
