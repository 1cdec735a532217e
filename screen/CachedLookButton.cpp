#include "CachedLookButton.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>

void CachedLookButton::paintEvent(QPaintEvent*)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    // The colours, not the palette object: the scale points get a new palette for red and
    // black with every key, in the same two colours.
    std::array<QRgb, QPalette::NColorRoles> colours{};
    for (int role = 0; role < QPalette::NColorRoles; ++role)
        colours[std::size_t(role)] = option.palette.color(QPalette::ColorRole(role)).rgba();
    const qint64 icon = option.icon.cacheKey();
    const qreal ratio = devicePixelRatioF();
    auto look = std::find_if(m_looks.begin(), m_looks.end(), [&](const Look& kept) {
        return kept.state == option.state && kept.features == int(option.features) &&
               kept.colours == colours && kept.icon == icon && kept.text == option.text &&
               kept.picture.devicePixelRatio() == ratio;
    });
    if (look == m_looks.end()) {
        if (m_looks.size() >= MaxLooks)
            m_looks.clear();
        QPixmap picture(size() * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QStylePainter onPicture(&picture, this);
        // As a painter on the button itself starts.
        onPicture.setFont(font());
        onPicture.setPen(palette().color(foregroundRole()));
        onPicture.setBrush(palette().brush(backgroundRole()));
        onPicture.drawControl(QStyle::CE_PushButton, option);
        onPicture.end();
        m_looks.push_back(
            Look{option.state, int(option.features), colours, option.text, icon, picture});
        look = std::prev(m_looks.end());
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, look->picture);
}

void CachedLookButton::changeEvent(QEvent* event)
{
    // A new font or style draws every look differently.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_looks.clear();
    QPushButton::changeEvent(event);
}

void CachedLookButton::resizeEvent(QResizeEvent* event)
{
    m_looks.clear();
    QPushButton::resizeEvent(event);
}
