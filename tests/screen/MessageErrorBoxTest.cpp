// The message-box error box: icon, title and text as the box shows them, modal over the window.

#include "MessageErrorBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

class MessageErrorBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void box_data();
    void box();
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

    QApplication::setApplicationName(QStringLiteral("ORIN-ZK.Demo"));
    QWidget window;
    window.show();
    MessageErrorBox errors(&window);

    int shownIcon = -1;
    QString shownTitle;
    QString shownText;
    QWidget* shownParent = nullptr;
    bool modal = false;
    QTimer::singleShot(0, &window, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        shownIcon = box->icon();
        shownTitle = box->windowTitle();
        shownText = box->text();
        shownParent = box->parentWidget();
        modal = box->isModal();
        box->accept();
    });
    if (error)
        errors.showError(message);
    else
        errors.showInformation(message);

    QCOMPARE(shownIcon, icon);
    QCOMPARE(shownTitle, QStringLiteral("ORIN-ZK.Demo"));
    QCOMPARE(shownText, text);
    QCOMPARE(shownParent, &window);
    QVERIFY(modal);
}

QTEST_MAIN(MessageErrorBoxTest)
#include "MessageErrorBoxTest.moc"
