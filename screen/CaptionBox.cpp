#include "CaptionBox.h"

#include "FormControls.h"

#include <QPainter>

namespace {

// The space a text box leaves between its frame and its text.
constexpr int TextMargin = 4;

} // namespace

CaptionBox::CaptionBox(QWidget* parent, const QString& name, const QRect& geometry,
                       const QFont& font)
    : QFrame(parent)
{
    setObjectName(name);
    Design::place(this, geometry);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // Only read, as the text boxes: no stop of the keyboard; the digit keys reach the window.
    setFocusPolicy(Qt::NoFocus);
    Design::setFont(this, font);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::white);
    setPalette(colours);
    FormControls::setTextColour(this, Qt::black);
}

void CaptionBox::showText(const QString& text)
{
    const QString plain = FormControls::withLineFeeds(text);
    if (plain == m_text)
        return;
    m_text = plain;
    update();
}

QRect CaptionBox::textArea() const
{
    return contentsRect().adjusted(TextMargin, TextMargin, -TextMargin, -TextMargin);
}

void CaptionBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(contentsRect(), palette().brush(QPalette::Base));
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(textArea(), TextFlags, m_text);
    painter.end();
    QFrame::paintEvent(event);
}
