#include "CaptionBox.h"

#include "FormControls.h"
#include "SurveyLayout.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

// The space a text box leaves between its frame and its text; at the sides only half of it, so
// that a long word of a caption keeps to its line in the smallest windows.
constexpr int TextMargin = 4;
constexpr int SideMargin = 2;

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
    Design::setFont(this, font, SurveyLayout::CaptionLeastPixels);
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
    arrange();
    update();
}

void CaptionBox::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    arrange();
}

void CaptionBox::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        arrange();
}

void CaptionBox::arrange()
{
    const QString body = m_text.startsWith(u'\n') ? m_text.mid(1) : m_text;
    const QRect area = textArea();
    QFont fitted = font();
    for (;;) {
        const QFontMetrics metrics(fitted);
        const int height = metrics.boundingRect(area, TextFlags, body).height();
        // Lines are a whole line spacing apart, less a pixel of rounding.
        const bool twoLines = height < 2 * metrics.lineSpacing() + metrics.lineSpacing() / 2;
        m_shown = twoLines && !body.isEmpty() ? QStringLiteral("\n") + body : body;
        const int shownHeight = height + (twoLines ? metrics.lineSpacing() : 0);
        if (shownHeight <= area.height() || fitted.pixelSize() <= 1)
            break;
        fitted.setPixelSize(fitted.pixelSize() - 1);
    }
    m_shownFont = fitted;
}

QRect CaptionBox::textArea() const
{
    return contentsRect().adjusted(SideMargin, TextMargin, -SideMargin, -TextMargin);
}

void CaptionBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(contentsRect(), palette().brush(QPalette::Base));
    painter.setPen(palette().color(QPalette::Text));
    painter.setFont(m_shownFont);
    painter.drawText(textArea(), TextFlags, m_shown);
    painter.end();
    QFrame::paintEvent(event);
}
