#include "DesignScale.h"

#include <QAbstractButton>
#include <QWidget>
#include <algorithm>

DesignScale::DesignScale(QWidget* window) : QObject(window)
{
    setObjectName(QStringLiteral("designScale"));
}

DesignScale* DesignScale::of(const QWidget* control)
{
    if (!control)
        return nullptr;
    // The constructor makes the window the parent, so the direct children suffice and the search
    // need not walk the whole control tree.
    return control->window()->findChild<DesignScale*>(QString(), Qt::FindDirectChildrenOnly);
}

void DesignScale::fit(const QSize& area)
{
    const LayoutScale scale = LayoutScale::fitting(area);
    if (scale == m_scale)
        return;
    // Set before the loop, because show() converts with m_scale; the signal follows last, when the
    // stored controls already have their new sizes.
    m_scale = scale;
    for (const auto& [control, design] : m_designs)
        show(control, design);
    emit rescaled();
}

DesignScale::Design& DesignScale::designOf(QWidget* control)
{
    const auto [kept, added] = m_designs.try_emplace(control);
    // Connected once, when the entry is new. Without the erase, fit() would reach a deleted
    // control, and a new control at the same address would inherit the old values.
    if (added)
        connect(control, &QObject::destroyed, this, [this, control] { m_designs.erase(control); });
    return kept->second;
}

void DesignScale::place(QWidget* control, const QRect& design)
{
    Design& kept = designOf(control);
    // A place not yet set is an empty optional, which equals no rectangle, so the first call
    // always goes through.
    if (kept.geometry == design)
        return;
    kept.geometry = design;
    control->setGeometry(m_scale.rect(design));
}

void DesignScale::setFont(QWidget* control, const QFont& design, int leastPixels)
{
    Design& kept = designOf(control);
    if (kept.font == design && kept.leastFontPixels == leastPixels)
        return;
    kept.font = design;
    kept.leastFontPixels = leastPixels;
    control->setFont(font(design, leastPixels));
}

void DesignScale::setIconSize(QAbstractButton* button, const QSize& design)
{
    Design& kept = designOf(button);
    if (kept.iconSize == design)
        return;
    kept.iconSize = design;
    button->setIconSize(m_scale.size(design));
}

QFont DesignScale::font(const QFont& design, int leastPixels) const
{
    const qreal pixels = design.pixelSize() > 0 ? design.pixelSize()
                                                : LayoutScale::pointsToPixels(design.pointSizeF());
    QFont scaled = design;
    scaled.setPixelSize(std::max(leastPixels, m_scale.pixels(pixels)));
    return scaled;
}

void DesignScale::show(QWidget* control, const Design& design) const
{
    if (design.geometry)
        control->setGeometry(m_scale.rect(*design.geometry));
    if (design.font)
        control->setFont(font(*design.font, design.leastFontPixels));
    if (design.iconSize) {
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            button->setIconSize(m_scale.size(*design.iconSize));
    }
}

namespace Design {

void place(QWidget* control, const QRect& design)
{
    if (DesignScale* scale = DesignScale::of(control))
        scale->place(control, design);
    else if (control->geometry() != design)
        control->setGeometry(design);
}

void setFont(QWidget* control, const QFont& design, int leastPixels)
{
    if (DesignScale* scale = DesignScale::of(control))
        scale->setFont(control, design, leastPixels);
    else
        control->setFont(design);
}

void setIconSize(QAbstractButton* button, const QSize& design)
{
    if (DesignScale* scale = DesignScale::of(button))
        scale->setIconSize(button, design);
    else
        button->setIconSize(design);
}

} // namespace Design
