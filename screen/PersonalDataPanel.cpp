#include "PersonalDataPanel.h"

#include "FieldTextValidator.h"
#include "FontSetup.h"
#include "FormControls.h"
#include "TextTable.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <span>

using namespace FormControls;

namespace {

// One radio group a choice of PersonalChoices, in that order.
struct RadioGroupLayout
{
    const char* name;
    const char* caption;
    QRect geometry;
};

const std::array<RadioGroupLayout, PersonalChoices.size()> RadioGroups{{
    {"rgSex", "1. Пол", {8, 3, 121, 70}},
    {"rgAge", "2. Возраст", {8, 80, 121, 112}},
    {"rgEducation", "3. Образование", {136, 3, 209, 190}},
    {"rgStanding", "4. Стаж работы на данном предприятии", {352, 3, 337, 190}},
    {"rgStandingPr", "5. Время работы в данной должности", {696, 3, 305, 190}},
}};

struct LabelLayout
{
    const char* name;
    const char* text;
    QRect geometry;
    Qt::Alignment alignment;
};

const std::array<LabelLayout, 3> Labels{{
    {"lbBusinessEducation",
     "Наличие образования в области бизнеса",
     {8, 200, 314, 20},
     Qt::AlignLeft | Qt::AlignTop},
    {"lbAcademicDegree",
     "Наличие ученой степени",
     {128, 240, 189, 20},
     Qt::AlignRight | Qt::AlignTop},
    {"lbPosition",
     "Название занимаемой должности",
     {57, 280, 260, 20},
     Qt::AlignRight | Qt::AlignTop},
}};

// One field a text of PersonalTexts, in that order.
struct FieldLayout
{
    const char* name;
    QRect geometry;
};

const std::array<FieldLayout, PersonalTexts.size()> Fields{{
    {"ed31", {328, 200, 673, 28}},
    {"ed32", {328, 240, 673, 28}},
    {"ed33", {328, 280, 673, 28}},
}};

// The items fill the group below its caption in equal rows, as a radio group arranges them.
QRect itemGeometry(const QGroupBox* group, int item, int count)
{
    const QRect inside = group->contentsRect();
    const int rowHeight = inside.height() / count;
    const int top = inside.top() + (inside.height() % count) / 2;
    return QRect(8, top + item * rowHeight, group->width() - 10, rowHeight);
}

} // namespace

PersonalDataPanel::PersonalDataPanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("pa4"));
    setGeometry(8, 368, 1012, 313);
    // Lowered outside, raised inside.
    setFrameStyle(QFrame::Box | QFrame::Sunken);
    setAutoFillBackground(true);
    const QFont font = FontSetup::pixelFont(FontSetup::MsSansSerif, 16);
    setFont(font);

    std::array<QList<QWidget*>, 5> groupButtons;
    for (std::size_t g = 0; g < RadioGroups.size(); ++g) {
        const RadioGroupLayout& layout = RadioGroups[g];
        const PersonalChoice& choice = PersonalChoices[g];
        QGroupBox* box =
            groupBox(this, layout.name, text(layout.caption), layout.geometry, font, Maroon);
        auto* buttons = new QButtonGroup(box);
        const int count = static_cast<int>(choice.items.size());
        for (int i = 0; i < count; ++i) {
            auto* item = new QRadioButton(text(choice.items[static_cast<std::size_t>(i)]), box);
            item->setObjectName(QStringLiteral("%1Item%2").arg(QLatin1String(layout.name)).arg(i));
            item->setGeometry(itemGeometry(box, i, count));
            buttons->addButton(item, i);
            groupButtons[g] << item;
        }
        m_groups[g] = buttons;
        connect(buttons, &QButtonGroup::idClicked, this,
                [this, g](int id) { emit choiceMade(static_cast<int>(g), id); });
    }

    for (const LabelLayout& layout : Labels) {
        auto* label = place<QLabel>(this, layout.name, layout.geometry);
        label->setText(text(layout.text));
        label->setAlignment(layout.alignment);
    }

    for (std::size_t f = 0; f < Fields.size(); ++f) {
        const FieldLayout& layout = Fields[f];
        auto* edit = place<QLineEdit>(this, layout.name, layout.geometry);
        setTextColour(edit, Maroon);
        // The report file holds only what its code page can.
        FieldTextValidator::attach(edit);
        m_fields[f] = edit;
        connect(edit, &QLineEdit::inputRejected, this, &PersonalDataPanel::textRefused);
        connect(edit, &QLineEdit::textEdited, this,
                [this, f](const QString& typed) { emit textEdited(static_cast<int>(f), typed); });
    }

    // The panel's tab order: sex, age, education, the three fields, then the two lengths of
    // service.
    constexpr std::size_t fieldsAfterGroup = 2; // education
    QList<QWidget*> order;
    for (std::size_t g = 0; g < groupButtons.size(); ++g) {
        order += groupButtons[g];
        if (g == fieldsAfterGroup)
            for (QLineEdit* field : m_fields)
                order << field;
    }
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}

void PersonalDataPanel::render(const PersonalData& data)
{
    for (std::size_t g = 0; g < m_groups.size(); ++g)
        checkOnly(m_groups[g], data.*PersonalChoices[g].value);
    for (std::size_t f = 0; f < m_fields.size(); ++f)
        setLineText(m_fields[f], data.*PersonalTexts[f]);
}
