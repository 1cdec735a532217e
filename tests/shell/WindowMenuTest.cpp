#include "PlatformServices.h"

#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The station's own window menu, where the window manager owns the real one (here offscreen).
class WindowMenuTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_window;
    // The taskbar's record goes here, and no guardian is started.
    QTemporaryDir m_records;
    std::unique_ptr<PlatformServices> m_services;

    QMenu* menu() const { return m_window->findChild<QMenu*>(QStringLiteral("windowMenu")); }

    // A window with a group box holding a button, a label and a text without a menu of its own.
    void makeWindow()
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(400, 300);
        auto* box = new QGroupBox(QStringLiteral("Группа"), m_window.get());
        box->setObjectName(QStringLiteral("box"));
        box->setGeometry(20, 20, 300, 200);
        auto* button = new QPushButton(QStringLiteral("Enter - Ввод"), box);
        button->setObjectName(QStringLiteral("button"));
        button->setGeometry(10, 30, 120, 30);
        auto* label = new QLabel(QStringLiteral("Надпись"), box);
        label->setObjectName(QStringLiteral("label"));
        label->setGeometry(10, 70, 120, 20);
        auto* text = new QPlainTextEdit(box);
        text->setObjectName(QStringLiteral("text"));
        text->setReadOnly(true);
        text->setContextMenuPolicy(Qt::NoContextMenu);
        text->setGeometry(10, 100, 200, 80);
    }

private slots:
    void init()
    {
        makeWindow();
        m_services =
            PlatformServices::create(m_window.get(), TaskbarKeeping{m_records.path(), QString()});
        m_services->platform().windowMenu.appendItem(QStringLiteral("О программе"), AboutCommand);
        m_window->show();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    void cleanup()
    {
        m_services.reset();
        m_window.reset();
    }

    void altSpaceOpensMenuAtTopLeft()
    {
        QTest::keyClick(m_window.get(), Qt::Key_Space, Qt::AltModifier);
        QMenu* popup = menu();
        QVERIFY(popup);
        QTRY_VERIFY(popup->isVisible());
        QCOMPARE(popup->pos(), m_window->mapToGlobal(QPoint(0, 0)));

        const QList<QAction*> actions = popup->actions();
        QCOMPARE(actions.size(), 2);
        QVERIFY(actions[0]->isSeparator());
        QCOMPARE(actions[1]->text(), QStringLiteral("О программе"));
        QCOMPARE(actions[1]->data().toInt(), AboutCommand);
    }

    void choosingItemReportsCommand()
    {
        m_services->platform().windowMenu.appendItem(QStringLiteral("Второй"), 1026);
        QSignalSpy chosen(m_services->windowMenuSignals(), &WindowMenuSignals::commandChosen);

        QTest::keyClick(m_window.get(), Qt::Key_Space, Qt::AltModifier);
        QMenu* popup = menu();
        QTRY_VERIFY(popup->isVisible());
        QAction* about = popup->findChild<QAction*>(QStringLiteral("windowMenuCommand1025"));
        QVERIFY(about);
        QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(about).center());

        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.at(0).at(0).toInt(), AboutCommand);
        QTRY_VERIFY(!popup->isVisible());
    }

    void rightClick_data()
    {
        QTest::addColumn<QString>("target"); // object name; empty for the window itself
        QTest::addColumn<QPoint>("pos");     // in the target
        QTest::addColumn<bool>("opens");

        QTest::newRow("window background") << QString() << QPoint(360, 260) << true;
        QTest::newRow("group box") << "box" << QPoint(250, 10) << true;
        QTest::newRow("label") << "label" << QPoint(5, 5) << true;
        QTest::newRow("button") << "button" << QPoint(5, 5) << false;
        QTest::newRow("text field") << "text" << QPoint(20, 20) << false;
    }

    void rightClick()
    {
        QFETCH(QString, target);
        QFETCH(QPoint, pos);
        QFETCH(bool, opens);

        QWidget* receiver =
            target.isEmpty() ? m_window.get() : m_window->findChild<QWidget*>(target);
        QVERIFY(receiver);
        if (auto* text = qobject_cast<QPlainTextEdit*>(receiver))
            receiver = text->viewport(); // where the click lands inside a text field
        QContextMenuEvent click(QContextMenuEvent::Mouse, pos, receiver->mapToGlobal(pos));
        QApplication::sendEvent(receiver, &click);

        if (opens)
            QTRY_VERIFY(menu()->isVisible());
        else
            QVERIFY(!menu()->isVisible());
    }
};

QTEST_MAIN(WindowMenuTest)
#include "WindowMenuTest.moc"
