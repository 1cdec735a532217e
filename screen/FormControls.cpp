#include "FormControls.h"

#include "FieldTextValidator.h"
#include "GroupBox.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QIcon>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <utility>

namespace FormControls {

QLineEdit* lineField(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* field = place<QLineEdit>(parent, name, geometry);
    FieldTextValidator::attach(field);
    // The request goes up to the window, which opens no menu over a control.
    field->setContextMenuPolicy(Qt::NoContextMenu);
    return field;
}

QGroupBox* groupBox(QWidget* parent, const char* name, const QString& title, const QRect& geometry,
                    const QFont& font, const QColor& colour)
{
    auto* box = place<GroupBox>(parent, name, geometry);
    box->setTitle(title);
    Design::setFont(box, font);
    setTextColour(box, colour);
    return box;
}

void setTextColour(QWidget* control, const QColor& colour)
{
    // Starts from the control's present palette, so its background and other roles survive.
    QPalette palette = control->palette();
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, colour);
    control->setPalette(palette);
}

QIcon glyph(const QString& normal, const QString& disabled)
{
    // An icon is drawn no larger than its largest picture: the pictures come at whole multiples
    // of their size too (each pixel a square, as drawn), so that a scaled layout's buttons show
    // them at its size, shrunk from the next larger.
    constexpr int LargestMultiple = 4;
    QIcon icon;
    for (const auto& [file, mode] :
         {std::pair{normal, QIcon::Normal}, std::pair{disabled, QIcon::Disabled}}) {
        const QPixmap picture(file);
        for (int multiple = 1; multiple <= LargestMultiple; ++multiple)
            icon.addPixmap(picture.scaled(picture.size() * multiple, Qt::IgnoreAspectRatio,
                                          Qt::FastTransformation),
                           mode);
    }
    return icon;
}

void setShown(QWidget* control, bool shown)
{
    // isHidden() tells the control's own state. isVisible() is also false under a hidden parent,
    // and would call for a change where none is needed.
    if (control->isHidden() == shown)
        control->setVisible(shown);
}

void setEnabledState(QWidget* control, bool enabled)
{
    // Asked relative to the parent, since isEnabled() is also false when only the parent is
    // disabled.
    if (control->isEnabledTo(control->parentWidget()) != enabled)
        control->setEnabled(enabled);
}

void setTitle(QGroupBox* box, const QString& title)
{
    if (box->title() != title)
        box->setTitle(title);
}

void setLineText(QLineEdit* field, const QString& text)
{
    // setText() moves the cursor to the end and clears the undo history, even for the same text.
    if (field->text() != text)
        field->setText(text);
}

void checkOnly(QButtonGroup* group, int id)
{
    if (group->checkedId() == id)
        return;
    const bool exclusive = group->exclusive();
    group->setExclusive(false);
    for (QAbstractButton* button : group->buttons())
        button->setChecked(group->id(button) == id);
    // Restores the group's earlier mode, which need not have been exclusive.
    group->setExclusive(exclusive);
}

} // namespace FormControls
