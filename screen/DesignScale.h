#pragma once

#include "LayoutScale.h"

#include <QFont>
#include <QObject>
#include <QRect>
#include <QSize>
#include <optional>
#include <unordered_map>

class QAbstractButton;
class QWidget;

// The main window's controls as the design places them: each control's place, font and picture
// size in design pixels, kept here once it is set, and shown at the window's LayoutScale; a new
// scale shows them all again. Controls of a window without one keep the design's pixels.
class DesignScale final : public QObject
{
    Q_OBJECT

public:
    // Before the window's controls are made.
    explicit DesignScale(QWidget* window);

    // The one of the control's window; null when its window has none.
    static DesignScale* of(const QWidget* control);

    const LayoutScale& scale() const { return m_scale; }
    // Scales the design to fit the window's client area, `area`, and shows every control so.
    void fit(const QSize& area);

    // These keep the design's value and set the control's at the present scale; an unchanged
    // design value changes nothing.
    void place(QWidget* control, const QRect& design);
    // `leastPixels`: the size below which the font is not scaled down.
    void setFont(QWidget* control, const QFont& design, int leastPixels = 0);
    void setIconSize(QAbstractButton* button, const QSize& design);

    // A font of the design at the present scale, in pixels.
    QFont font(const QFont& design, int leastPixels = 0) const;

signals:
    // A new scale is shown.
    void rescaled();

private:
    struct Design
    {
        std::optional<QRect> geometry;
        std::optional<QFont> font;
        int leastFontPixels = 0;
        std::optional<QSize> iconSize;
    };
    Design& designOf(QWidget* control);
    void show(QWidget* control, const Design& design) const;

    LayoutScale m_scale;
    std::unordered_map<QWidget*, Design> m_designs;
};

// The same for any control: through its window's DesignScale, or as the design says when the
// window has none.
namespace Design {

void place(QWidget* control, const QRect& design);
void setFont(QWidget* control, const QFont& design, int leastPixels = 0);
void setIconSize(QAbstractButton* button, const QSize& design);

} // namespace Design
