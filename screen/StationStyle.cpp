#include "StationStyle.h"

#include "DesignScale.h"
#include "FocusMark.h"

#include <QApplication>
#include <QWidget>
#include <cmath>

void StationStyle::install()
{
    if (!dynamic_cast<const StationStyle*>(QApplication::style()))
        QApplication::setStyle(new StationStyle(QApplication::style()->name()));
}

void StationStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const
{
    if (element == PE_FrameFocusRect && widget &&
        widget->window()->findChild<FocusMark*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

int StationStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                              const QWidget* widget) const
{
    const int base = QProxyStyle::pixelMetric(metric, option, widget);
    switch (metric) {
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_RadioButtonLabelSpacing:
    case PM_CheckBoxLabelSpacing:
        if (const DesignScale* design = DesignScale::of(widget))
            return int(std::lround(base * design->scale().factor()));
        break;
    default:
        break;
    }
    return base;
}
