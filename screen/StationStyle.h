#pragma once

#include <QProxyStyle>

// The application's own style with two changes for the station's windows. Where a FocusMark
// marks the focus, the style draws no focus mark of its own (the styles put theirs on a radio
// button's or a group box's caption). Where the window's layout is scaled (DesignScale), the
// radio buttons' circles and the check boxes' squares scale with it, as their texts do.
class StationStyle final : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    // Makes it the application's style, once.
    static void install();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
};
