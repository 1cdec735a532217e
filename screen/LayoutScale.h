#pragma once

// The station's screens are designed for a client area of 1024 × 749 pixels: every place in
// ScaleGeometry.h, SurveyLayout.h, PersonalDataLayout.h and the panels is a pixel of that design.
// In a window of any other size the whole design is scaled by one factor, the largest with which
// it fits, and centred; its places and its font sizes alike. This is the one place that turns a
// design pixel into a window pixel. Header only, for programs that click or draw the screen
// without the screen library: the end-to-end tests and the benchmarks' floor.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <algorithm>
#include <cmath>

class LayoutScale
{
public:
    static constexpr QSize Design{1024, 749};
    // The design's point sizes are pixels at this resolution, as the form was drawn at.
    static constexpr qreal DesignDpi = 96;

    // The design as it is: factor 1, at the window's top-left corner.
    constexpr LayoutScale() = default;

    // The largest scale at which the design fits `area` (the window's client area), centred.
    static LayoutScale fitting(const QSize& area)
    {
        if (area.isEmpty())
            return LayoutScale();
        const qreal factor =
            std::min(qreal(area.width()) / Design.width(), qreal(area.height()) / Design.height());
        LayoutScale scale;
        scale.m_factor = factor;
        const QSize scaled = scale.size(Design);
        scale.m_area = QRect(
            QPoint((area.width() - scaled.width()) / 2, (area.height() - scaled.height()) / 2),
            scaled);
        return scale;
    }

    qreal factor() const { return m_factor; }

    // Where the design's client area stands in the window.
    QRect area() const { return m_area; }

    // A length of the design.
    int length(int design) const { return scaled(design); }

    // A size of the design.
    QSize size(const QSize& design) const
    {
        return QSize(length(design.width()), length(design.height()));
    }

    // A rectangle of the design, within a parent placed by the same scale: its edges are scaled,
    // so that neighbours still meet; a line keeps at least one pixel.
    QRect rect(const QRect& design) const
    {
        if (m_factor == 1)
            return design;
        const int left = scaled(design.left());
        const int top = scaled(design.top());
        const int width =
            std::max(design.width() > 0 ? 1 : 0, scaled(design.left() + design.width()) - left);
        const int height =
            std::max(design.height() > 0 ? 1 : 0, scaled(design.top() + design.height()) - top);
        return QRect(left, top, width, height);
    }

    // A point of the design's client area, in the window's.
    QPoint point(const QPoint& design) const
    {
        return m_area.topLeft() + QPoint(scaled(design.x()), scaled(design.y()));
    }

    // A font's pixel size: fonts come in whole pixels, and one never grows more than
    // FontTolerance beyond the scale, so that a text that fits its box in the design still fits
    // it scaled. A point size of the design is first made pixels at DesignDpi.
    int pixels(qreal designPixels) const
    {
        return std::max(1, int(std::floor(designPixels * m_factor * (1 + FontTolerance))));
    }
    static constexpr qreal FontTolerance = 0.01;
    static qreal pointsToPixels(qreal points) { return points * DesignDpi / 72; }

    bool operator==(const LayoutScale&) const = default;

private:
    int scaled(int design) const { return int(std::lround(design * m_factor)); }

    qreal m_factor = 1;
    QRect m_area{QPoint(0, 0), Design};
};
