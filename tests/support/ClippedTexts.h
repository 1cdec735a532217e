#pragma once

#include <QFont>
#include <QRect>
#include <QStringList>

class QWidget;

// The texts of a window that do not show whole, laid out with the fonts the controls really use:
// a line below its box's bottom edge, a line or a word wider than its box, a word broken inside.
// Each entry names the control and the text; none means every text shows whole.
namespace ClippedTexts {

// Every control of `root` that would be on screen with it: text boxes, caption boxes, labels,
// group-box titles, buttons, radio buttons, fields, the status line.
QStringList of(const QWidget* root);

// A text that a control paints itself into `area` with QPainter::drawText's `flags`.
QStringList ofPainted(const QWidget* control, const QRect& area, int flags, const QString& text);
// The same, drawn in `font` rather than the control's own.
QStringList ofPainted(const QWidget* control, const QFont& font, const QRect& area, int flags,
                      const QString& text);

} // namespace ClippedTexts
