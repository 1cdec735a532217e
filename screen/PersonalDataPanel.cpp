#include "PersonalDataPanel.h"

#include "FormControls.h"
#include "PersonalDataLayout.h"
#include "TextTable.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <span>

using namespace FormControls;
using namespace PersonalDataLayout;

PersonalDataPanel::PersonalDataPanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("personalPanel"));
    Design::place(this, PersonalDataLayout::Panel);
    // Lowered outside, raised inside.
    setFrameStyle(QFrame::Box | QFrame::Sunken);
    setAutoFillBackground(true);
    const QFont font = PersonalDataLayout::font();
    Design::setFont(this, font);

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
            Design::place(item, itemGeometry(box->contentsRect(), box->width(), i, count));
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
        // The report file holds only what its code page can.
        auto* edit = lineField(this, layout.name, layout.geometry);
        setTextColour(edit, Maroon);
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
    // `value` is a pointer to member, so g picks both the button group and the part of
    // PersonalData it shows.
    for (std::size_t g = 0; g < m_groups.size(); ++g)
        checkOnly(m_groups[g], data.*PersonalChoices[g].value);
    for (std::size_t f = 0; f < m_fields.size(); ++f)
        setLineText(m_fields[f], data.*PersonalTexts[f]);
}
