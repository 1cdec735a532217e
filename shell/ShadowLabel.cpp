/*
 * Draws the text twice, the shadow first so that the real text lies on top.
 */
#include "ShadowLabel.h"

#include <QPainter>

ShadowLabel::ShadowLabel(const QString& text, QWidget* parent) : QWidget(parent), m_text(text) {}

void ShadowLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
    // One pixel stays free at the right and bottom, so the shifted copy fits.
    const QRect r = rect().adjusted(0, 0, -1, -1);
    p.setPen(palette().color(QPalette::Light)); // the button-highlight colour
    p.drawText(r.translated(1, 1), flags, m_text);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(r, flags, m_text);
}
