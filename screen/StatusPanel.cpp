#include "StatusPanel.h"

#include <QEvent>
#include <QPainter>

namespace {

// The prompts are few; anything beyond is not kept.
constexpr qsizetype MaxKept = 8;

// A line as long as any text: plain text is never wrapped.
constexpr qreal UnboundedWidth = 0x01000000;

} // namespace

void StatusPanel::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    update();
}

void StatusPanel::paintEvent(QPaintEvent*)
{
    if (m_text.isEmpty())
        return;
    const QTextLayout& layout = laidOut(m_text);
    const QTextLine line = layout.lineAt(0);
    const QRectF area = rect();
    QPainter painter(this);
    painter.setPen(isEnabled() ? palette().color(foregroundRole())
                               : palette().color(QPalette::Disabled, foregroundRole()));
    layout.draw(&painter,
                QPointF(area.x() + (area.width() - line.horizontalAdvance()) / 2,
                        area.y() + (area.height() - (line.ascent() + line.descent())) / 2));
}

void StatusPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        m_laidOut.clear();
    QWidget::changeEvent(event);
}

const QTextLayout& StatusPanel::laidOut(const QString& text)
{
    if (const auto kept = m_laidOut.constFind(text); kept != m_laidOut.constEnd())
        return **kept;
    if (m_laidOut.size() >= MaxKept)
        m_laidOut.clear();
    auto layout = std::make_shared<QTextLayout>(text, font(), this);
    // Keeps the shaped glyphs for the next paint, which a one-off layout throws away.
    layout->setCacheEnabled(true);
    QTextOption option;
    option.setWrapMode(QTextOption::ManualWrap);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout->setTextOption(option);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    line.setLineWidth(UnboundedWidth);
    line.setPosition(QPointF(0, 0));
    layout->endLayout();
    return **m_laidOut.insert(text, std::move(layout));
}
