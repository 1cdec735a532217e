#pragma once

// Small helpers shared by the panels: creating a control at its place in the design, and changing
// a control only where the screen model differs from it, so that a render never disturbs typing.

#include "DesignScale.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>

class QButtonGroup;
class QGroupBox;
class QIcon;
class QLineEdit;

namespace FormControls {

inline const QColor Maroon{0x80, 0x00, 0x00}; // clMaroon

template <class Control> Control* place(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* control = new Control(parent);
    control->setObjectName(QString::fromLatin1(name));
    Design::place(control, geometry);
    return control;
}

// A one-line field of the station: it takes only what the report can hold (FieldTextValidator)
// and has no context menu of its own (Qt's is in English; the keys Ctrl+C, Ctrl+V... stay).
QLineEdit* lineField(QWidget* parent, const char* name, const QRect& geometry);

QGroupBox* groupBox(QWidget* parent, const char* name, const QString& title, const QRect& geometry,
                    const QFont& font, const QColor& colour);

// The colour of the control's own text (labels, captions, buttons and fields alike).
void setTextColour(QWidget* control, const QColor& colour);

// A button picture with its normal and its disabled image.
QIcon glyph(const QString& normal, const QString& disabled);

// The questionnaire's texts break lines with CR LF; the text boxes want a plain line feed.
inline QString withLineFeeds(const QString& text)
{
    return QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

void setShown(QWidget* control, bool shown);
void setEnabledState(QWidget* control, bool enabled);
void setTitle(QGroupBox* box, const QString& title);
void setLineText(QLineEdit* field, const QString& text);

// Checks the button of `id` and no other; -1 checks none. The group is not exclusive while the
// buttons change, because an exclusive group refuses to release its checked button.
void checkOnly(QButtonGroup* group, int id);

} // namespace FormControls
