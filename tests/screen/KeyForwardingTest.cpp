// Keys: the mapping of a key press to the station's key code, and the window's forwarding of
// every key to the station before the focused control gets it too.

#include "AnswerScaleView.h"
#include "KeyMapping.h"
#include "ScreenFixture.h"
#include "StatusPanel.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Two tests are table-driven and the rest are scenarios on a fresh ScreenFixture, so no state
// passes from one test to the next. The mapping test calls virtualKeyOf directly with made-up
// native codes. The scenarios press keys through the fixture and then read the widgets, the model
// and the station state, so a key that reaches one side but not the other is noticed. The fixture
// has to be shown or its run started before a control is looked up.
class KeyForwardingTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with its _data slot by name and runs it once for each row, so the two
    // names must change together.
    void mapping_data();
    void mapping();
    void digitInFieldChoosesAndTypes();
    void digitAndEnterDriveTheQuestionnaire();
    void ignoredKeyIsForwardedOnce();
    void signInKeys();
    void digitsOnSignInOnlyType();
    void keysOfOtherWindowsStayThere();
    void fieldsRefuseWhatTheReportCannotHold_data();
    void fieldsRefuseWhatTheReportCannotHold();
};

void KeyForwardingTest::mapping_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<quint32>("scanCode");
    QTest::addColumn<quint32>("virtualKey");
    QTest::addColumn<int>("expected");

    const QString xcb = QStringLiteral("xcb");
    const QString windows = QStringLiteral("windows");
    const QString offscreen = QStringLiteral("offscreen");
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
    const int numeroSign = 0x2116; // Shift+3 under the Russian layout

    // X11 keycodes: 1..9 are 10..18, 0 is 19; the keypad's 1 is 87, Enter 36, keypad Enter 104.
    QTest::newRow("xcb 1") << xcb << int(Qt::Key_1) << none << 10u << 0u << int('1');
    QTest::newRow("xcb 0") << xcb << int(Qt::Key_0) << none << 19u << 0u << int('0');
    QTest::newRow("xcb Shift+1 is !")
        << xcb << int(Qt::Key_Exclam) << shift << 10u << 0u << int('1');
    QTest::newRow("xcb Russian Shift+3 is №")
        << xcb << numeroSign << shift << 12u << 0u << int('3');
    QTest::newRow("xcb Ctrl+7") << xcb << int(Qt::Key_7)
                                << Qt::KeyboardModifiers(Qt::ControlModifier) << 16u << 0u
                                << int('7');
    QTest::newRow("xcb Alt+5") << xcb << int(Qt::Key_5) << Qt::KeyboardModifiers(Qt::AltModifier)
                               << 14u << 0u << int('5');
    QTest::newRow("xcb keypad 1") << xcb << int(Qt::Key_1) << keypad << 87u << 0u << 0;
    QTest::newRow("xcb keypad End, Num Lock off")
        << xcb << int(Qt::Key_End) << keypad << 87u << 0u << 0;
    QTest::newRow("xcb Russian letter Й") << xcb << 0x419 << none << 24u << 0u << 0;
    QTest::newRow("xcb Enter") << xcb << int(Qt::Key_Return) << none << 36u << 0u << 13;
    QTest::newRow("xcb keypad Enter") << xcb << int(Qt::Key_Enter) << keypad << 104u << 0u << 13;
    QTest::newRow("xcb Esc") << xcb << int(Qt::Key_Escape) << none << 9u << 0u << 27;
    QTest::newRow("xcb synthetic 2") << xcb << int(Qt::Key_2) << none << 0u << 0u << int('2');
    QTest::newRow("wayland Shift+2 is @")
        << QStringLiteral("wayland") << int(Qt::Key_At) << shift << 11u << 0u << int('2');

    // Windows: the virtual-key code is the key's, whatever the layout.
    QTest::newRow("windows Shift+1")
        << windows << int(Qt::Key_Exclam) << shift << 2u << 0x31u << 0x31;
    QTest::newRow("windows Russian Shift+3")
        << windows << numeroSign << shift << 4u << 0x33u << 0x33;
    QTest::newRow("windows numpad 1") << windows << int(Qt::Key_1) << keypad << 79u << 0x61u << 0;
    QTest::newRow("windows letter A") << windows << int(Qt::Key_A) << none << 30u << 0x41u << 0;
    QTest::newRow("windows high byte ignored")
        << windows << int(Qt::Key_2) << none << 3u << 0x232u << int('2');
    QTest::newRow("windows Enter") << windows << int(Qt::Key_Return) << none << 28u << 13u << 13;
    QTest::newRow("windows Esc") << windows << int(Qt::Key_Escape) << none << 1u << 27u << 27;

    // No native codes: the Qt key decides, and the keypad never counts.
    QTest::newRow("offscreen 4") << offscreen << int(Qt::Key_4) << none << 0u << 0u << int('4');
    QTest::newRow("offscreen Shift+4")
        << offscreen << int(Qt::Key_4) << shift << 0u << 0u << int('4');
    QTest::newRow("offscreen keypad 4") << offscreen << int(Qt::Key_4) << keypad << 0u << 0u << 0;
    QTest::newRow("offscreen Enter") << offscreen << int(Qt::Key_Enter) << keypad << 0u << 0u << 13;
    QTest::newRow("offscreen letter") << offscreen << int(Qt::Key_A) << none << 0u << 0u << 0;
}

void KeyForwardingTest::mapping()
{
    QFETCH(QString, platform);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(quint32, scanCode);
    QFETCH(quint32, virtualKey);
    QFETCH(int, expected);

    const KeyStroke stroke{key, modifiers, scanCode, virtualKey};
    // The station's key as the rows give it: '0'..'9' a digit, 13 Enter, 27 Esc, 0 none.
    const std::optional<StationKey> got = stationKeyOf(stroke, platform);
    int code = 0;
    if (got)
        code = got->kind == StationKey::Enter    ? 13
               : got->kind == StationKey::Escape ? 27
                                                 : '0' + got->digit;
    QCOMPARE(code, expected);
}

void KeyForwardingTest::digitInFieldChoosesAndTypes()
{
    ScreenFixture f;
    f.startRun();
    f.goToStep(37);
    auto* field = f.control<QLineEdit>("businessEducationField");
    QTest::mouseClick(field, Qt::LeftButton);
    QCOMPARE(f.form->focusWidget(), field);
    field->end(false);

    // The digit takes the place of the untouched "Text".
    f.pressKey(Qt::Key_2);
    QCOMPARE(field->text(), QStringLiteral("2"));
    QCOMPARE(f.model.survey.personal.businessEducation, QStringLiteral("2"));
    // The hidden-behind scale button was pressed and chosen; nothing is stored at this step.
    QCOMPARE(f.model.survey.scale.pressedPoint(), 2);
    QVERIFY(f.scaleButton(2)->isChecked());
    QCOMPARE(f.model.survey.statusLine.text, QString::fromUtf8(StepMachine::StatusNextQuestion));
    QCOMPARE(f.state.step, 37);
}

void KeyForwardingTest::digitAndEnterDriveTheQuestionnaire()
{
    ScreenFixture f;
    f.startRun();
    f.goToStep(1);
    f.pressKey(Qt::Key_5, Qt::ShiftModifier);
    QVERIFY(f.scaleButton(5)->isChecked());
    QCOMPARE(f.scaleButton(5)->palette().color(QPalette::ButtonText), QColor(Qt::red));
    QVERIFY(f.control("continueButton")->isEnabled());
    QCOMPARE(f.state.run.answers[1], 5);

    f.pressKey(Qt::Key_3, Qt::KeypadModifier);
    QCOMPARE(f.state.run.answers[1], 5);

    f.pressKey(Qt::Key_Return);
    QCOMPARE(f.state.step, 2);
    QVERIFY(!f.scaleButton(5)->isChecked());
}

void KeyForwardingTest::ignoredKeyIsForwardedOnce()
{
    // The answer box ignores Enter, which Qt then hands to each parent in turn; the station
    // must see it once, or the Enter that opens step 37 would finish the run at once.
    ScreenFixture f;
    f.startRun();
    f.goToStep(36);
    f.control("answerBox")->setFocus();
    f.pressKey(Qt::Key_1);
    f.pressKey(Qt::Key_Return);
    QCOMPARE(f.state.step, 37);
    QCOMPARE(f.model.phase, ScreenPhase::Questionnaire);
}

void KeyForwardingTest::signInKeys()
{
    ScreenFixture f;
    f.show();
    f.confirmAbout();
    QCOMPARE(f.model.phase, ScreenPhase::Identification);
    f.pressKey(Qt::Key_Escape);
    // Escape on the identification screen hides the form, and the taskbar must come back exactly
    // once, not once for each step of closing.
    QVERIFY(!f.form->isVisible());
    QCOMPARE(f.platform.calls.count(QStringLiteral("taskbar show")), 1);
}

void KeyForwardingTest::digitsOnSignInOnlyType()
{
    ScreenFixture f;
    f.show();
    f.confirmAbout();
    auto* user = f.control<QLineEdit>("userOrCode");
    QCOMPARE(f.form->focusWidget(), user);
    f.pressKey(Qt::Key_4);
    f.pressKey(Qt::Key_2);
    QCOMPARE(user->text(), QStringLiteral("42"));
    QCOMPARE(f.model.signIn.userOrCode, QStringLiteral("42"));
    QCOMPARE(f.model.phase, ScreenPhase::Identification);
    QVERIFY(!f.model.survey.scale.isBuilt());
}

void KeyForwardingTest::keysOfOtherWindowsStayThere()
{
    ScreenFixture f;
    f.show();
    // Without a parent this is a top-level window of its own, beside the station's form in the
    // same application.
    QWidget other;
    auto* edit = new QLineEdit(&other);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    edit->setFocus();
    // The key goes to the window and not straight to the line edit, so it takes the route of a
    // real key press. The window must be shown first, since windowHandle() is null until the
    // native window exists.
    QTest::keyClick(other.windowHandle(), Qt::Key_Return);
    QTest::keyClick(other.windowHandle(), Qt::Key_Escape);
    QCOMPARE(f.model.phase, ScreenPhase::SignIn);
    QVERIFY(!f.model.closeRequested);
}

void KeyForwardingTest::fieldsRefuseWhatTheReportCannotHold_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("beeps");
    // Where the refusal is shown: the line under the sign-in fields or the status bar.
    QTest::addColumn<QString>("noticeIn");

    QTest::newRow("name, Cyrillic") << "passwordOrName" << QStringLiteral(" Ёлкин Ё.")
                                    << QStringLiteral(" Ёлкин Ё.") << 0 << "noticeLabel";
    QTest::newRow("name, Greek") << "passwordOrName" << QStringLiteral("AΩB")
                                 << QStringLiteral("AB") << 1 << "noticeLabel";
    QTest::newRow("code, umlaut") << "userOrCode" << QStringLiteral("Ürk") << QStringLiteral("rk")
                                  << 1 << "noticeLabel";
    QTest::newRow("code, Chinese")
        << "userOrCode" << QStringLiteral("R中1") << QStringLiteral("R1") << 1 << "noticeLabel";
    QTest::newRow("code, ending in a sign")
        << "userOrCode" << QStringLiteral("Ab≠") << QStringLiteral("Ab") << 1 << "noticeLabel";
    QTest::newRow("position, Greek") << "positionField" << QStringLiteral("βeta")
                                     << QStringLiteral("eta") << 1 << "statusLinePanel";
    QTest::newRow("position, ending in a sign")
        << "positionField" << QStringLiteral("И≈") << QStringLiteral("И") << 1 << "statusLinePanel";
}

void KeyForwardingTest::fieldsRefuseWhatTheReportCannotHold()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(int, beeps);
    QFETCH(QString, noticeIn);

    ScreenFixture f;
    if (field.endsWith(QLatin1String("Field"))) {
        f.startRun();
        f.goToStep(37);
    } else {
        f.show();
        f.confirmAbout();
    }
    auto* edit = f.control<QLineEdit>(qPrintable(field));
    QVERIFY(edit->isVisible());
    const QString notice = QString::fromUtf8(Station::RefusedTextNotice);
    const auto noticeShown = [&] {
        QWidget* line = f.control(qPrintable(noticeIn));
        if (!line || !line->isVisible())
            return false;
        if (auto* label = qobject_cast<QLabel*>(line))
            return label->text() == notice;
        auto* status = qobject_cast<StatusPanel*>(line);
        return status && status->text() == notice;
    };
    edit->end(false);
    // The personal data's placeholder gives way to what is typed.
    const QString before = field.endsWith(QLatin1String("Field")) ? QString() : edit->text();
    f.platform.calls.clear();
    ScreenFixture::typeInto(edit, typed);
    QCOMPARE(edit->text(), before + kept);
    QCOMPARE(f.platform.calls.count(QStringLiteral("sound Beep")), beeps);
    // The notice stays until something is taken again.
    const bool lastRefused = !kept.endsWith(typed.back());
    QCOMPARE(noticeShown(), lastRefused);

    // A paste holding one such character is refused as a whole, and said so.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    ScreenFixture::typeInto(edit, before);
    QApplication::clipboard()->setText(typed + QStringLiteral("😀"));
    if (QApplication::clipboard()->text() != typed + QStringLiteral("😀"))
        return; // no clipboard on this platform
    f.platform.calls.clear();
    edit->paste();
    QCOMPARE(edit->text(), before);
    QCOMPARE(f.platform.calls.count(QStringLiteral("sound Beep")), 1);
    QVERIFY(noticeShown());
}

QTEST_MAIN(KeyForwardingTest)
#include "KeyForwardingTest.moc"
