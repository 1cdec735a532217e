#include "GroupBox.h"

#include <QPaintEvent>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

namespace {

// Below the frame's top edge its rounded corners still differ from a box without a title.
constexpr int CornerDepth = 8;

} // namespace

void GroupBox::paintEvent(QPaintEvent* event)
{
    QStylePainter painter(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    // Without its title the box draws the same sides and bottom; only its top differs, and that
    // is clipped away here.
    if (!event->region().intersects(titleBand(option)))
        option.text.clear();
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
}

QRect GroupBox::titleBand(const QStyleOptionGroupBox& option)
{
    BandKey key{option.text, size(), font()};
    if (key == m_bandKey && m_band.isValid())
        return m_band;
    const QRect label =
        style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
    const QRect frame =
        style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, this);
    m_band = QRect(0, 0, width(), std::max(label.bottom(), frame.top() + CornerDepth) + 1);
    m_bandKey = std::move(key);
    return m_band;
}
