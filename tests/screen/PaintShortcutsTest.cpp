/*
 * Each test puts one of the program's own controls and a reference control through the same
 * changes, draws both into pictures and requires the pictures to be equal. The reference is a
 * plain Qt control, or for the text box a second one that never held other text. The controls are
 * kept and drawn again after a change, so anything left over from an earlier look would show up as
 * a difference. The order of the changes therefore matters, and both controls must get every one
 * of them.
 */
#include "CachedLookButton.h"
#include "FontSetup.h"
#include "GroupBox.h"
#include "StatusPanel.h"
#include "StepMachine.h"
#include "TextBox.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>
#include <functional>

namespace {

// The control drawn into a fresh picture, only within `area` as a partial repaint draws it.
QImage drawn(QWidget& control, const QRegion& area = QRegion())
{
    QImage picture(control.size(), QImage::Format_RGB32);
    // A new QImage has undefined contents. With one fill colour, pixels that neither control
    // paints compare equal instead of differing at random.
    picture.fill(Qt::magenta);
    // An empty region, the default argument, stands for the whole control.
    control.render(&picture, QPoint(), area.isEmpty() ? QRegion(control.rect()) : area,
                   QWidget::DrawWindowBackground);
    return picture;
}

} // namespace

// The group box and the status line take short cuts in painting; they must draw exactly what
// the plain Qt controls draw.
class PaintShortcutsTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test, so the substitutes are in place before any
    // font is asked for.
    void initTestCase() { FontSetup::installFontSubstitutes(); }

    void groupBoxArea_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::newRow("whole box") << QRect(0, 0, 400, 185);
        QTest::newRow("the title alone") << QRect(8, 0, 60, 12);
        // The size is that of a scale button in buttonLooks(): 40 by 36.
        QTest::newRow("a control on the box") << QRect(100, 30, 40, 36);
        QTest::newRow("the band under the title") << QRect(0, 14, 400, 12);
        QTest::newRow("the left edge") << QRect(0, 0, 4, 185);
        // The strip runs from 170 to 185, the full height of the box, so it takes in the lower
        // frame with both corners.
        QTest::newRow("the bottom corners") << QRect(0, 170, 400, 15);
        QTest::newRow("right of the title") << QRect(300, 0, 100, 20);
    }

    void groupBoxArea()
    {
        QFETCH(QRect, area);
        const QFont font = FontSetup::pixelFont(FontSetup::Arial, 19);
        GroupBox shortCut(QStringLiteral("Шкала оценок"));
        QGroupBox plain(QStringLiteral("Шкала оценок"));
        // The cast gives both elements one type, without which the list's type could not be
        // deduced. Both boxes must have the same font and size before they are compared.
        for (QGroupBox* box : {static_cast<QGroupBox*>(&shortCut), &plain}) {
            box->setFont(font);
            box->resize(400, 185);
        }
        QCOMPARE(drawn(shortCut, area), drawn(plain, area));
        // A new title is laid out anew.
        shortCut.setTitle(QStringLiteral("Пример вопроса:"));
        plain.setTitle(QStringLiteral("Пример вопроса:"));
        QCOMPARE(drawn(shortCut, area), drawn(plain, area));
    }

    // A text box replaces its text in place; it must look as a box given that text first, and
    // show it from its beginning.
    void textBoxNewText()
    {
        const QFont font = FontSetup::pixelFont(FontSetup::CourierNew, 21);
        const QRect geometry(0, 0, 300, 81);
        // Eight repeats overflow the 81 pixels of height, so the box can be scrolled away from its
        // start.
        const QString first = QStringLiteral("Насколько разнообразна ваша работа? ").repeated(8);
        const QString second = QStringLiteral("Работа А.\nРабота Б. ").repeated(5);
        TextBox reused(nullptr, QStringLiteral("reused"), geometry, font, TextBox::Wrap::Words);
        reused.show();
        QVERIFY(QTest::qWaitForWindowExposed(&reused));
        reused.showText(first);
        reused.verticalScrollBar()->setValue(reused.verticalScrollBar()->maximum());
        // Without this check the later test for position 0 could pass simply because the box had
        // never scrolled.
        QVERIFY(reused.verticalScrollBar()->value() > 0);
        reused.showText(second);
        TextBox fresh(nullptr, QStringLiteral("fresh"), geometry, font, TextBox::Wrap::Words);
        fresh.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fresh));
        fresh.showText(second);

        QCOMPARE(reused.toPlainText(), second);
        QCOMPARE(reused.verticalScrollBar()->value(), 0);
        // The replaced text must not come back through undo.
        QVERIFY(!reused.document()->isUndoAvailable());
        QCOMPARE(drawn(reused), drawn(fresh));
    }

    // A scale point and Continue through the looks a run gives them, and back.
    void buttonLooks()
    {
        CachedLookButton shortCut(QStringLiteral("3"));
        QPushButton plain(QStringLiteral("3"));
        // Every change goes through here as a call on QPushButton&, so neither button can miss
        // one.
        const auto both = [&](auto change) {
            change(static_cast<QPushButton&>(shortCut));
            change(plain);
        };
        both([](QPushButton& b) {
            // The common starting look. The button must be checkable, or the later setChecked()
            // calls would do nothing.
            b.setFont(FontSetup::pointFont(FontSetup::System, 24, true));
            b.setFlat(true);
            b.setCheckable(true);
            b.resize(40, 36);
        });
        // The palette is copied, changed in one colour and set again, so the button's other
        // colours stay as they were.
        const auto textColour = [](QColor colour) {
            return [colour](QPushButton& b) {
                QPalette palette = b.palette();
                palette.setColor(QPalette::ButtonText, colour);
                b.setPalette(palette);
            };
        };
        // The steps add up: "released" is drawn while the text is still red, and "chosen again"
        // comes after the colour was set back to black. A picture kept from the first "chosen" or
        // from the red look must not be used where the look now differs.
        const QList<std::pair<const char*, std::function<void(QPushButton&)>>> steps{
            {"plain", [](QPushButton&) {}},
            {"chosen", [](QPushButton& b) { b.setChecked(true); }},
            {"in red", textColour(Qt::red)},
            {"released", [](QPushButton& b) { b.setChecked(false); }},
            {"black again", textColour(Qt::black)},
            {"chosen again", [](QPushButton& b) { b.setChecked(true); }},
            {"disabled", [](QPushButton& b) { b.setEnabled(false); }},
            {"enabled", [](QPushButton& b) { b.setEnabled(true); }},
            {"new text",
             [](QPushButton& b) { b.setText(QStringLiteral("Enter - Продолжение...")); }},
            {"not flat, wider",
             [](QPushButton& b) {
                 // Frame and size change in the same step, so the new look must be right for 222
                 // by 30 and not stretched from 40 by 36.
                 b.setFlat(false);
                 b.resize(222, 30);
             }},
            {"smaller font",
             [](QPushButton& b) {
                 b.setFont(FontSetup::pixelFont(FontSetup::MsSansSerif, 16, true));
             }},
        };
        for (const auto& [name, change] : steps) {
            both(change);
            // The pictures are compared after every step, and QVERIFY2 reports the name of the
            // step that failed.
            QVERIFY2(drawn(shortCut) == drawn(plain), name);
        }
    }

    void statusPrompts()
    {
        StatusPanel panel(nullptr);
        QLabel plain;
        // The plain label needs to be told to centre its text to match the panel.
        plain.setAlignment(Qt::AlignCenter);
        for (QWidget* label : {static_cast<QWidget*>(&panel), static_cast<QWidget*>(&plain)}) {
            label->setFont(FontSetup::pixelFont(FontSetup::TimesNewRoman, 17));
            label->resize(1024, 17);
        }
        // Back and forth between the prompts, as the keys go, then in another font.
        const QList<const char*> prompts{StepMachine::StatusUseScale,
                                         StepMachine::StatusNextQuestion,
                                         StepMachine::StatusUseScale, StepMachine::StatusFinish};
        // The first round runs in the 17-pixel font, the second in the bold 21-pixel one set at
        // the end of the first. In the second the font is larger than the 17-pixel height of the
        // panel, and the clipped text must match as well.
        for (int round = 0; round < 2; ++round) {
            for (const char* prompt : prompts) {
                panel.setText(QString::fromUtf8(prompt));
                plain.setText(QString::fromUtf8(prompt));
                QVERIFY2(drawn(panel) == drawn(plain), prompt);
            }
            panel.setFont(FontSetup::pixelFont(FontSetup::TimesNewRoman, 21, true));
            // Taking the font from the panel keeps the two from drifting apart if the size above
            // is changed.
            plain.setFont(panel.font());
        }
        // An empty text must wipe the last prompt and leave just what an empty label draws.
        panel.setText(QString());
        plain.setText(QString());
        QCOMPARE(drawn(panel), drawn(plain));
    }
};

QTEST_MAIN(PaintShortcutsTest)
#include "PaintShortcutsTest.moc"
