#include "StatusPanel.h"

#include <QEvent>
#include <QPainter>
#include <QTextLayout>

namespace {

// The prompts are few; anything beyond is not kept.
constexpr qsizetype MaxKept = 8;

// A line as long as any text: plain text is never wrapped.
constexpr qreal UnboundedWidth = 0x01000000;

} // namespace

StatusPanel::StatusPanel(QWidget* parent) : QWidget(parent)
{
    // It draws its whole area, background and all, as the status bar behind it would.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void StatusPanel::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    update();
}

void StatusPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture());
}

const QPixmap& StatusPanel::picture()
{
    const QRgb pen = (isEnabled() ? palette().color(foregroundRole())
                                  : palette().color(QPalette::Disabled, foregroundRole()))
                         .rgba();
    const QRgb background = palette().color(backgroundRole()).rgba();
    const qreal ratio = devicePixelRatioF();
    for (const Picture& kept : m_pictures) {
        if (kept.text == m_text && kept.pen == pen && kept.background == background &&
            kept.ratio == ratio)
            return kept.pixmap;
    }
    if (m_pictures.size() >= MaxKept)
        m_pictures.clear();
    QPixmap pixmap(size() * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(QColor::fromRgba(background));
    QPainter painter(&pixmap);
    painter.setFont(font());
    painter.setPen(QColor::fromRgba(pen));
    drawText(painter);
    painter.end();
    m_pictures.push_back(Picture{m_text, pen, background, ratio, pixmap});
    return m_pictures.back().pixmap;
}

void StatusPanel::drawText(QPainter& painter) const
{
    if (m_text.isEmpty())
        return;
    QTextLayout layout(m_text, font());
    QTextOption option;
    option.setWrapMode(QTextOption::ManualWrap);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(UnboundedWidth);
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    const QRectF area = rect();
    layout.draw(&painter,
                QPointF(area.x() + (area.width() - line.horizontalAdvance()) / 2,
                        area.y() + (area.height() - (line.ascent() + line.descent())) / 2));
}

void StatusPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_pictures.clear();
    QWidget::changeEvent(event);
}

void StatusPanel::resizeEvent(QResizeEvent* event)
{
    m_pictures.clear();
    QWidget::resizeEvent(event);
}
