// The main window as built: every control at its place with its font, colour, caption and
// initial state; the answer scale's controls once the scale is built; tab orders; fonts.

#include "AnswerScaleView.h"
#include "CaptionBox.h"
#include "FontSetup.h"
#include "LayoutScale.h"
#include "Parts.h"
#include "PersonalData.h"
#include "ScreenFixture.h"
#include "StatusPanel.h"
#include "SurveyLayout.h"
#include "TextBox.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

namespace {

const QColor Maroon(0x80, 0x00, 0x00);

// Picks the palette role by widget kind, since fields, buttons and plain widgets keep their text
// colour under different roles. The Active group is read on purpose: bbContinue starts disabled,
// and its disabled colour would not be the black the table expects.
QColor textColour(const QWidget* w)
{
    QPalette::ColorRole role = QPalette::WindowText;
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w))
        role = QPalette::Text;
    else if (qobject_cast<const QAbstractButton*>(w))
        role = QPalette::ButtonText;
    return w->palette().color(QPalette::Active, role);
}

// Gives the text a widget shows, whatever its kind calls it: a title, a label or the content of a
// field. A widget with no text of its own, such as the panel pa4, gives a null string, which
// compares equal to the empty caption in its row.
QString captionOf(const QWidget* w)
{
    if (const auto* box = qobject_cast<const QGroupBox*>(w))
        return box->title();
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    if (const auto* edit = qobject_cast<const QLineEdit*>(w))
        return edit->text();
    if (const auto* text = qobject_cast<const TextBox*>(w))
        return text->toPlainText();
    return QString();
}

// The names of `names` in the order the window's focus chain first reaches them (a control
// counts as reached when the chain reaches it or a child of it).
QStringList focusOrder(QWidget* window, const QStringList& names)
{
    // A name the chain never reaches is missing from the result, so comparing the result with the
    // full list also catches a control that dropped out of the chain.
    QStringList order;
    QWidget* w = window;
    // The focus chain is a ring that also holds hidden and unfocusable widgets, so the walk ends
    // when it is back at the window. This lets the sign-in order be checked while its controls are
    // still hidden.
    do {
        w = w->nextInFocusChain();
        // Climbs from the widget to its nearest listed ancestor, so that a radio button inside
        // rgSex counts as rgSex. Stopping there keeps a listed outer container from being counted
        // for the same widget.
        for (QWidget* up = w; up && up != window; up = up->parentWidget()) {
            if (names.contains(up->objectName())) {
                // Later children of a group already seen add nothing; the first visit fixes the
                // group's place.
                if (!order.contains(up->objectName()))
                    order << up->objectName();
                break;
            }
        }
    } while (w != window);
    return order;
}

} // namespace

// Checks the built window against tables of expected values. In several tests the row's tag is
// itself the object name of the control to look up, so renaming such a row changes what is tested.
// The tests build their own ScreenFixture, so no state passes from one to the next, and they
// differ in how far they take it: show() for the start-up state, startRun() where the answer scale
// must exist.
class FormLayoutTest : public QObject
{
    Q_OBJECT

private slots:
    void controls_data();
    void controls();
    void textBoxes_data();
    void textBoxes();
    void alignedTexts();
    void radioGroups_data();
    void radioGroups();
    void scaleControls_data();
    void scaleControls();
    void scaleCreationOrder();
    void tabOrders_data();
    void tabOrders();
    void window();
    void largerWindowScalesTheDesign();
    void fontsHaveCyrillic_data();
    void fontsHaveCyrillic();
};

void FormLayoutTest::controls_data()
{
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("caption");

    const QString arial = QStringLiteral("Arial");
    const QString courier = QStringLiteral("Courier New");
    const QString sans = QStringLiteral("MS Sans Serif");
    const QColor black(Qt::black);
    const QString part1 = textLines(Resource::Part1Instruction).join(QLatin1Char('\n'));

    auto row = [](const char* name, const char* parent, QRect geometry, bool shown, bool enabled,
                  const QString& family, int pixelSize, bool bold, const QColor& colour,
                  const QString& caption) {
        QTest::newRow(name) << QString::fromLatin1(parent) << geometry << shown << enabled << family
                            << pixelSize << bold << colour << caption;
    };

    row("instructionBox", "surveyPanel", {8, 8, 1008, 353}, true, true, arial, 19, false, Maroon,
        QStringLiteral(" Инструкция к анкете "));
    row("instructionText", "instructionBox", {8, 24, 990, 321}, true, true, courier, 19, false,
        black, part1);
    row("questionBox", "surveyPanel", {128, 368, 769, 116}, true, true, arial, 19, false, Maroon,
        {});
    row("questionText", "questionBox", {16, 24, 744, 81}, true, true, courier, 21, false, black,
        {});
    row("jobABox", "surveyPanel", {150, 366, 315, 131}, false, true, arial, 19, false, Maroon,
        QStringLiteral("Работа А."));
    // A job's four lines fit its box, scaled too, only two pixels smaller.
    row("jobAText", "jobABox", {8, 24, 297, 98}, true, true, courier, 19, false, black, {});
    row("jobBBox", "surveyPanel", {560, 366, 313, 131}, false, true, arial, 19, false, Maroon,
        QStringLiteral("Работа Б."));
    row("jobBText", "jobBBox", {8, 24, 297, 98}, true, true, courier, 19, false, black, {});
    row("answerBox", "surveyPanel", {8, 496, 1007, 185}, true, true, arial, 19, false, Maroon,
        QStringLiteral("Шкала оценок"));
    row("personalPanel", "surveyPanel", {8, 368, 1012, 313}, false, true, sans, 16, false, black,
        {});
    row("continueButton", "surveyPanel", {792, 688, 222, 30}, true, false, sans, 16, true, black,
        QStringLiteral("Enter - Продолжение..."));

    row("sexChoice", "personalPanel", {8, 3, 121, 70}, true, true, sans, 16, false, Maroon,
        QStringLiteral("1. Пол"));
    row("ageChoice", "personalPanel", {8, 80, 121, 112}, true, true, sans, 16, false, Maroon,
        QStringLiteral("2. Возраст"));
    row("educationChoice", "personalPanel", {136, 3, 209, 190}, true, true, sans, 16, false, Maroon,
        QStringLiteral("3. Образование"));
    row("standingChoice", "personalPanel", {352, 3, 337, 190}, true, true, sans, 16, false, Maroon,
        QStringLiteral("4. Стаж работы на данном предприятии"));
    row("standingInPositionChoice", "personalPanel", {696, 3, 305, 190}, true, true, sans, 16,
        false, Maroon, QStringLiteral("5. Время работы в данной должности"));
    row("businessEducationLabel", "personalPanel", {8, 200, 314, 20}, true, true, sans, 16, false,
        black, QStringLiteral("Наличие образования в области бизнеса"));
    row("academicDegreeLabel", "personalPanel", {128, 240, 189, 20}, true, true, sans, 16, false,
        black, QStringLiteral("Наличие ученой степени"));
    row("positionLabel", "personalPanel", {57, 280, 260, 20}, true, true, sans, 16, false, black,
        QStringLiteral("Название занимаемой должности"));
    row("businessEducationField", "personalPanel", {328, 200, 673, 28}, true, true, sans, 16, false,
        Maroon, QStringLiteral("Text"));
    row("academicDegreeField", "personalPanel", {328, 240, 673, 28}, true, true, sans, 16, false,
        Maroon, QStringLiteral("Text"));
    row("positionField", "personalPanel", {328, 280, 673, 28}, true, true, sans, 16, false, Maroon,
        QStringLiteral("Text"));

    row("userBox", "signInPanel", {303, 208, 338, 73}, false, true, sans, 16, false, Maroon,
        QStringLiteral("Введите имя пользователя"));
    row("userOrCode", "userBox", {16, 28, 305, 28}, true, true, sans, 16, false, black, {});
    row("passwordBox", "signInPanel", {303, 296, 338, 73}, false, true, sans, 16, false, Maroon,
        QStringLiteral("Введите пароль"));
    row("passwordOrName", "passwordBox", {16, 28, 305, 28}, true, true, sans, 16, false, black, {});
    row("enterButton", "signInPanel", {272, 408, 145, 33}, false, true, sans, 16, false, black,
        QStringLiteral("Enter - Ввод"));
    row("exitButton", "signInPanel", {528, 408, 145, 33}, false, true, sans, 16, false, black,
        QStringLiteral("Esc - Выход"));
}

void FormLayoutTest::controls()
{
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(bool, shown);
    QFETCH(bool, enabled);
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    QFETCH(QColor, colour);
    QFETCH(QString, caption);

    ScreenFixture f;
    f.show();
    const QWidget* w = f.control(QTest::currentDataTag());
    // The lookup must be checked first, as the lines below dereference the result.
    QVERIFY(w);
    QCOMPARE(w->parentWidget()->objectName(), parent);
    QCOMPARE(w->geometry(), geometry);
    // isHidden() reads the control's own flag. isVisible() would not do here: the survey panel is
    // not visible at start-up, so everything inside it would count as invisible too.
    QCOMPARE(!w->isHidden(), shown);
    // isEnabled() also depends on the parents, so a disabled panel would fail the rows of its
    // children.
    QCOMPARE(w->isEnabled(), enabled);
    // This is the family asked for, not the one the system found, so it passes whether or not that
    // font is installed. fontsHaveCyrillic looks at the resolved font.
    QCOMPARE(w->font().family(), family);
    // pixelSize() is -1 for a font set in points, so this also requires the size to have been set
    // in pixels.
    QCOMPARE(w->font().pixelSize(), pixelSize);
    QCOMPARE(w->font().bold(), bold);
    QCOMPARE(textColour(w), colour);
    QCOMPARE(captionOf(w), caption);
}

void FormLayoutTest::textBoxes_data()
{
    QTest::addColumn<bool>("wraps");

    QTest::newRow("instructionText") << false;
    QTest::newRow("questionText") << true;
    QTest::newRow("jobAText") << true;
    QTest::newRow("jobBText") << true;
}

void FormLayoutTest::textBoxes()
{
    QFETCH(bool, wraps);

    ScreenFixture f;
    f.show();
    auto* box = f.control<TextBox>(QTest::currentDataTag());
    QVERIFY(box);
    QVERIFY(box->isReadOnly());
    QCOMPARE(box->palette().color(QPalette::Base), QColor(Qt::white));
    // Compared as a yes or no: any wrapping mode passes for a box that wraps.
    QCOMPARE(box->wordWrapMode() != QTextOption::NoWrap, wraps);
    // Only read: the keyboard never stops there.
    QCOMPARE(box->focusPolicy(), Qt::NoFocus);
}

void FormLayoutTest::alignedTexts()
{
    ScreenFixture f;
    f.show();
    QVERIFY(f.control<QLabel>("academicDegreeLabel")->alignment() & Qt::AlignRight);
    QVERIFY(f.control<QLabel>("positionLabel")->alignment() & Qt::AlignRight);
    QVERIFY(f.control<QLabel>("businessEducationLabel")->alignment() & Qt::AlignLeft);

    auto* status = f.control<QStatusBar>("statusLine");
    QVERIFY(!status->isSizeGripEnabled());
    auto* panel = f.control<StatusPanel>("statusLinePanel");
    QCOMPARE(panel->parentWidget(), status);
    QCOMPARE(panel->alignment(), Qt::AlignCenter);
    QCOMPARE(panel->font().family(), QStringLiteral("Times New Roman"));
    QCOMPARE(panel->font().pixelSize(), 17);
}

void FormLayoutTest::radioGroups_data()
{
    QTest::addColumn<QStringList>("items");

    auto items = [](auto table) {
        QStringList out;
        for (const char* item : table)
            out << QString::fromUtf8(item);
        return out;
    };
    QTest::newRow("sexChoice") << items(PersonalItems::Sex);
    QTest::newRow("ageChoice") << items(PersonalItems::Age);
    QTest::newRow("educationChoice") << items(PersonalItems::Education);
    QTest::newRow("standingChoice") << items(PersonalItems::Standing);
    QTest::newRow("standingInPositionChoice") << items(PersonalItems::Standing);
}

void FormLayoutTest::radioGroups()
{
    QFETCH(QStringList, items);

    ScreenFixture f;
    f.show();
    auto* box = f.control<QGroupBox>(QTest::currentDataTag());
    QVERIFY(box);
    const QList<QAbstractButton*> buttons = box->findChildren<QAbstractButton*>();
    // Checked before first() below, which must not be called on an empty list.
    QCOMPARE(buttons.size(), items.size());
    QButtonGroup* group = buttons.first()->group();
    QVERIFY(group && group->exclusive());
    // -1 means that no button is checked, so a group starts without an answer.
    QCOMPARE(group->checkedId(), -1);
    for (int i = 0; i < items.size(); ++i) {
        // Looking an item up by its id ties three things together: the ids run from 0, they follow
        // the order of the table, and the item belongs to the same group as the first button. A
        // missing id gives null.
        QAbstractButton* item = group->button(i);
        QVERIFY(item);
        QCOMPARE(item->text(), items[i]);
        // Read from WindowText directly, because textColour would pick ButtonText for a radio
        // button.
        QCOMPARE(item->palette().color(QPalette::WindowText), Maroon);
        // Items lie inside their group, one under the other.
        QVERIFY(box->rect().contains(item->geometry()));
        // QRect's bottom() is y + height - 1: below an item at y 10 that is 20 high, the next may
        // start at 29.
        if (i > 0)
            QVERIFY(item->y() >= group->button(i - 1)->geometry().bottom());
    }
}

void FormLayoutTest::scaleControls_data()
{
    QTest::addColumn<int>("point");
    for (int k = 1; k <= 7; ++k)
        QTest::addRow("point %d", k) << k;
}

void FormLayoutTest::scaleControls()
{
    QFETCH(int, point);

    ScreenFixture f;
    f.startRun();
    const int left = 142 * point;
    AnswerScaleView& scale = f.form->answerScale();
    QCOMPARE(scale.scaleLine()->geometry(), QRect(76, 86, 853, 1));

    QPushButton* button = scale.pointButton(point);
    QVERIFY(button);
    QCOMPARE(button->objectName(), QStringLiteral("ScaleButton%1").arg(point));
    QCOMPARE(button->parentWidget()->objectName(), QStringLiteral("answerBox"));
    QCOMPARE(button->geometry(), QRect(left - 86, 30, 40, 36));
    QCOMPARE(button->text(), QString::number(point));
    QCOMPARE(button->font().family(), QStringLiteral("System"));
    // 24 points at the design's 96 dpi.
    QCOMPARE(button->font().pixelSize(), 32);
    QVERIFY(button->font().bold());
    QVERIFY(button->isFlat());
    QVERIFY(button->isCheckable());
    QVERIFY(button->group() && button->group()->exclusive());
    QCOMPARE(button->group()->id(button), point);
    QCOMPARE(button->group()->buttons().size(), 7);

    QCOMPARE(scale.pointTick(point)->geometry(), QRect(left - 66, 65, 1, 22));
    QCOMPARE(scale.pointTick(point)->parentWidget(), button->parentWidget());

    CaptionBox* caption = scale.pointCaption(point);
    QCOMPARE(caption->geometry(), QRect(left - 134, 94, 138, 87));
    QCOMPARE(caption->parentWidget(), button->parentWidget());
    QCOMPARE(caption->TextAlignment & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QCOMPARE(caption->palette().color(QPalette::Base), QColor(Qt::white));
    // A pixel above the form's 10 points (13 px), in the narrow face that the program carries.
    QCOMPARE(QFontInfo(caption->font()).family(), QStringLiteral("Liberation Sans Narrow"));
    QCOMPARE(caption->font().pixelSize(), 14);
}

void FormLayoutTest::scaleCreationOrder()
{
    ScreenFixture f;
    f.show();
    QGroupBox* box = f.control<QGroupBox>("answerBox");
    QCOMPARE(box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), 1); // scaleLine
    f.startRun();

    QStringList expected{QStringLiteral("scaleLine")};
    for (int k = 1; k <= 7; ++k) {
        expected << QStringLiteral("ScaleCaption%1").arg(k)
                 << QStringLiteral("ScaleButton%1").arg(k) << QStringLiteral("ScaleTick%1").arg(k);
    }
    QStringList created;
    for (QObject* child : box->children()) {
        if (child->isWidgetType())
            created << child->objectName();
    }
    QCOMPARE(created, expected);
}

void FormLayoutTest::tabOrders_data()
{
    QTest::addColumn<QStringList>("order");

    QTest::newRow("personalPanel") << QStringList{
        "sexChoice",           "ageChoice",     "educationChoice", "businessEducationField",
        "academicDegreeField", "positionField", "standingChoice",  "standingInPositionChoice"};
    QTest::newRow("signInPanel") << QStringList{"userBox", "passwordBox", "enterButton",
                                                "exitButton"};
}

void FormLayoutTest::tabOrders()
{
    QFETCH(QStringList, order);

    ScreenFixture f;
    f.show();
    // The whole window's chain is walked, not just the panel's; controls outside the row's list
    // are passed over. The row's tag is a label here and is not looked up.
    QCOMPARE(focusOrder(f.form.get(), order), order);
}

void FormLayoutTest::window()
{
    ScreenFixture f;
    f.show();
    MainWindow& form = *f.form;
    QCOMPARE(form.objectName(), QStringLiteral("mainWindow"));
    QVERIFY(form.isWindow());
    QCOMPARE(form.windowTitle(), QStringLiteral("ORIN.ZK - Отношение к деятельности"));
    QVERIFY(!form.windowIcon().isNull());
    QCOMPARE(form.font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(form.font().pixelSize(), 11);
    QCOMPARE(form.palette().color(QPalette::Window), form.palette().color(QPalette::Button));
    QCOMPARE(form.size(), QSize(1024, 749));
    // The sign-in panel is in front after start-up, the survey panel hidden behind it, and with
    // the sign-in's controls still hidden the keys go to the window itself.
    QCOMPARE(form.childAt(500, 100)->objectName(), QStringLiteral("signInPanel"));
    QVERIFY(!f.control("surveyPanel")->isVisible());
    QCOMPARE(form.focusWidget(), nullptr);

    auto* enter = f.control<QPushButton>("enterButton");
    QCOMPARE(enter->iconSize(), QSize(18, 18));
    QVERIFY(!enter->icon().pixmap(18, 18, QIcon::Disabled).isNull());
    QVERIFY(!f.control<QPushButton>("continueButton")->icon().isNull());
    QVERIFY(!f.control<QPushButton>("exitButton")->icon().isNull());
}

// A larger window shows the design larger, by the one factor that fits (here 1280 / 1024 =
// 1.25), centred in the height left over; each control's edges are the design's scaled, and so
// is its font.
void FormLayoutTest::largerWindowScalesTheDesign()
{
    ScreenFixture f;
    f.startRun();
    f.form->resize(1280, 1024);
    QCOMPARE(f.control("surveyPanel")->geometry(), QRect(0, 44, 1280, 936));
    QCOMPARE(f.control("signInPanel")->geometry(), QRect(0, 44, 1280, 936));
    QCOMPARE(f.control("statusLine")->geometry(), QRect(0, 909, 1280, 27));
    QCOMPARE(f.control("answerBox")->geometry(), QRect(10, 620, 1259, 231));
    QCOMPARE(f.control("continueButton")->geometry(), QRect(990, 860, 278, 38));
    QCOMPARE(f.control("continueButton")->font().pixelSize(), 20);
    QCOMPARE(f.control<QPushButton>("continueButton")->iconSize(), QSize(23, 23));
    QCOMPARE(f.control("userBox")->geometry(), QRect(379, 260, 422, 91));

    // And back: the design's own pixels again.
    f.form->resize(LayoutScale::Design);
    QCOMPARE(f.control("surveyPanel")->geometry(), QRect(QPoint(0, 0), LayoutScale::Design));
    QCOMPARE(f.control("continueButton")->geometry(), SurveyLayout::ContinueButton);
    QCOMPARE(f.control("continueButton")->font().pixelSize(), 16);
}

void FormLayoutTest::fontsHaveCyrillic_data()
{
    QTest::addColumn<QFont>("font");

    using namespace FontSetup;
    QTest::newRow("Arial 19") << pixelFont(Arial, 19);
    QTest::newRow("Times New Roman 17") << pixelFont(TimesNewRoman, 17);
    QTest::newRow("Courier New 21") << pixelFont(CourierNew, 21);
    QTest::newRow("MS Sans Serif 16 bold") << pixelFont(MsSansSerif, 16, true);
    QTest::newRow("System 24 pt bold") << pointFont(System, 24, true);
}

void FormLayoutTest::fontsHaveCyrillic()
{
    QFETCH(QFont, font);

    // The substitutes have to be registered before QFontInfo asks for the matching font, or the
    // bare family names would be resolved without them.
    FontSetup::installFontSubstitutes();
    const QString resolved = QFontInfo(font).family();
    // The family that was really found must be listed for Cyrillic; the name asked for proves
    // nothing about the glyphs on screen.
    QVERIFY2(QFontDatabase::families(QFontDatabase::Cyrillic).contains(resolved),
             qPrintable(resolved));
    const QFontMetrics metrics(font);
    // The sample goes beyond the plain alphabet range: Ё and ё lie outside the run from А to я,
    // and № is outside the Cyrillic block altogether, so a font may have the letters and lack
    // these.
    for (const QChar c : QStringLiteral("ЖжЩщЁё№"))
        QVERIFY2(metrics.inFont(c), qPrintable(QString(c)));
}

QTEST_MAIN(FormLayoutTest)
#include "FormLayoutTest.moc"
