#include "StatusPanel.h"

#include <QEvent>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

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
    const Picture& shown = picture();
    QPainter painter(this);
    const QRect drawn(shown.at, shown.pixmap.deviceIndependentSize().toSize());
    for (const QRect& around : QRegion(rect()).subtracted(drawn))
        painter.fillRect(around, QColor::fromRgba(shown.background));
    painter.drawPixmap(shown.at, shown.pixmap);
}

const StatusPanel::Picture& StatusPanel::picture()
{
    const QRgb pen = (isEnabled() ? palette().color(foregroundRole())
                                  : palette().color(QPalette::Disabled, foregroundRole()))
                         .rgba();
    const QRgb background = palette().color(backgroundRole()).rgba();
    const qreal ratio = devicePixelRatioF();
    for (const Picture& kept : m_pictures) {
        if (kept.text == m_text && kept.pen == pen && kept.background == background &&
            kept.ratio == ratio)
            return kept;
    }
    if (m_pictures.size() >= MaxKept)
        m_pictures.clear();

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
    // Centred, as a label places it.
    const QPointF origin((width() - line.horizontalAdvance()) / 2,
                         (height() - (line.ascent() + line.descent())) / 2);
    // The picture spans the text and a line's height on either side for the glyphs' overhang;
    // it starts on a whole device pixel, so that every glyph lands where it would on the panel.
    QRect area = rect();
    const int margin = fontMetrics().height();
    if (ratio == std::floor(ratio) && !m_text.isEmpty()) {
        const int left = std::max(0, int(std::floor(origin.x())) - margin);
        const int right =
            std::min(width(), int(std::ceil(origin.x() + line.horizontalAdvance())) + margin);
        area = QRect(left, 0, std::max(0, right - left), height());
    }
    QPixmap pixmap(area.size() * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(QColor::fromRgba(background));
    if (!m_text.isEmpty()) {
        QPainter painter(&pixmap);
        painter.setFont(font());
        painter.setPen(QColor::fromRgba(pen));
        layout.draw(&painter, origin - area.topLeft());
    }
    m_pictures.push_back(Picture{m_text, pen, background, ratio, area.topLeft(), pixmap});
    return m_pictures.back();
}

void StatusPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_pictures.clear();
    QWidget::changeEvent(event);
}

void StatusPanel::hideEvent(QHideEvent* event)
{
    // Hidden (the thank-you screen), the prompts are not drawn again.
    m_pictures.clear();
    QWidget::hideEvent(event);
}

void StatusPanel::resizeEvent(QResizeEvent* event)
{
    m_pictures.clear();
    QWidget::resizeEvent(event);
}
