#include "PlatformServices.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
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
        auto* field = new QLineEdit(m_window.get());
        field->setObjectName(QStringLiteral("field"));
        field->setGeometry(20, 240, 200, 28);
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

    void keysOpenMenuAtTopLeft_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("focus"); // the control with the keyboard focus; empty: none

        QTest::newRow("Alt+Space") << int(Qt::Key_Space) << int(Qt::AltModifier) << QString();
        QTest::newRow("Menu") << int(Qt::Key_Menu) << int(Qt::NoModifier) << QString();
        QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier) << QString();
        // A text field has a menu of its own; the keys still open the window's.
        QTest::newRow("Menu in a field") << int(Qt::Key_Menu) << int(Qt::NoModifier) << "field";
        QTest::newRow("Shift+F10 in a field")
            << int(Qt::Key_F10) << int(Qt::ShiftModifier) << "field";
    }

    // Opened by a key, the menu stands at the window's top-left corner with its first item
    // selected, so that Return chooses it.
    void keysOpenMenuAtTopLeft()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, focus);
        QSignalSpy chosen(m_services->windowMenuSignals(), &WindowMenuSignals::commandChosen);
        if (!focus.isEmpty())
            m_window->findChild<QWidget*>(focus)->setFocus();

        QTest::keyClick(m_window->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QMenu* popup = menu();
        QVERIFY(popup);
        QTRY_VERIFY(popup->isVisible());
        QCOMPARE(popup->pos(), m_window->mapToGlobal(QPoint(0, 0)));
        QCOMPARE(QApplication::activePopupWidget(), popup);

        const QList<QAction*> actions = popup->actions();
        QCOMPARE(actions.size(), 2);
        QVERIFY(actions[0]->isSeparator());
        QCOMPARE(actions[1]->text(), QStringLiteral("О программе"));
        QCOMPARE(actions[1]->data().toInt(), AboutCommand);
        QCOMPARE(popup->activeAction(), actions[1]);

        QTest::keyClick(popup, Qt::Key_Return);
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.at(0).at(0).toInt(), AboutCommand);
        QTRY_VERIFY(!popup->isVisible());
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
        QTest::newRow("line field") << "field" << QPoint(5, 5) << false;
    }

    // On the background, at the pointer, with the first item selected.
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
        const QPoint pointer = receiver->mapToGlobal(pos);
        QContextMenuEvent click(QContextMenuEvent::Mouse, pos, pointer);
        QApplication::sendEvent(receiver, &click);

        if (!opens) {
            QVERIFY(!menu()->isVisible());
            return;
        }
        QTRY_VERIFY(menu()->isVisible());
        QCOMPARE(menu()->pos(), pointer);
        QCOMPARE(menu()->activeAction(), menu()->actions().value(1));
    }
};

QTEST_MAIN(WindowMenuTest)
#include "WindowMenuTest.moc"
