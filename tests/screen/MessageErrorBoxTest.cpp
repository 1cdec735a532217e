// The message-box error box: icon, title and text as the box shows it, modal over the window,
// opened once the event that asked for it is done and the window shows its outcome.

#include "MessageErrorBox.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace {

// Notes the text it was last painted with.
class PaintedLabel final : public QLabel
{
public:
    using QLabel::QLabel;
    QString painted;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        painted = text();
        QLabel::paintEvent(event);
    }
};

// Accepts every message box as it opens, noting what it showed and what `window` was painted
// with at that moment.
class BoxWatcher final : public QObject
{
public:
    explicit BoxWatcher(const PaintedLabel* behind) : m_behind(behind)
    {
        connect(&m_timer, &QTimer::timeout, this, &BoxWatcher::look);
        m_timer.start(5);
    }

    struct Seen
    {
        int icon;
        QString title;
        QString text;
        QWidget* parent;
        bool modal;
        QString behind;
    };
    QList<Seen> seen;

private:
    void look()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        seen << Seen{box->icon(),         box->windowTitle(), box->text(),
                     box->parentWidget(), box->isModal(),     m_behind->painted};
        box->accept();
    }

    const PaintedLabel* m_behind;
    QTimer m_timer;
};

} // namespace

class MessageErrorBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void box_data();
    void box();
    void opensAfterTheEventInOrder();
};

void MessageErrorBoxTest::box_data()
{
    QTest::addColumn<bool>("error");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("text");

    QTest::newRow("error") << true << QStringLiteral("Cannot create file R/1.ZK.txt")
                           << int(QMessageBox::Critical)
                           << QStringLiteral("Cannot create file R/1.ZK.txt.");
    QTest::newRow("information") << false << QStringLiteral("Отчёт сохранён.")
                                 << int(QMessageBox::Information)
                                 << QStringLiteral("Отчёт сохранён.");
}

void MessageErrorBoxTest::box()
{
    QFETCH(bool, error);
    QFETCH(QString, message);
    QFETCH(int, icon);
    QFETCH(QString, text);

    QApplication::setApplicationName(QStringLiteral("ORIN-ZK"));
    QWidget window;
    const PaintedLabel label(&window);
    window.show();
    MessageErrorBox errors(&window);
    BoxWatcher watcher(&label);

    if (error)
        errors.showError(message);
    else
        errors.showInformation(message);

    QTRY_COMPARE(watcher.seen.size(), 1);
    const BoxWatcher::Seen& shown = watcher.seen.first();
    QCOMPARE(shown.icon, icon);
    QCOMPARE(shown.title, QStringLiteral("ORIN-ZK"));
    QCOMPARE(shown.text, text);
    QCOMPARE(shown.parent, &window);
    QVERIFY(shown.modal);
}

// A failed save at the finish: the messages come while the step machine still works, the
// thank-you screen is rendered when it is done, and the boxes open over that screen.
void MessageErrorBoxTest::opensAfterTheEventInOrder()
{
    QWidget window;
    auto* screen = new PaintedLabel(QStringLiteral("personal data"), &window);
    screen->resize(300, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    MessageErrorBox errors(&window);
    BoxWatcher watcher(screen);

    errors.showError(QStringLiteral("Cannot create file R/1.ZK.txt"));
    errors.showInformation(QStringLiteral("Отчёт сохранён в файле U.ZK.txt"));
    QVERIFY(watcher.seen.isEmpty());
    screen->setText(QStringLiteral("Спасибо за работу."));

    QTRY_COMPARE(watcher.seen.size(), 2);
    QCOMPARE(watcher.seen[0].text, QStringLiteral("Cannot create file R/1.ZK.txt."));
    QCOMPARE(watcher.seen[1].text, QStringLiteral("Отчёт сохранён в файле U.ZK.txt."));
    for (const BoxWatcher::Seen& seen : watcher.seen)
        QCOMPARE(seen.behind, QStringLiteral("Спасибо за работу."));
}

QTEST_MAIN(MessageErrorBoxTest)
#include "MessageErrorBoxTest.moc"
