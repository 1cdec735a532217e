#pragma once

// Where the answer scale stands on the survey panel, in pixels: the answer box answerBox, and
// inside it each point's button, tick and caption on a centre line, and the line scaleLine under
// the buttons. The box is laid out for seven points; for every two points fewer it loses a point's
// spacing on each side, so the scale stays centred under the question. The core says how many
// points are shown; everything here follows from that number.

#include "AnswerScale.h"

#include <QRect>

namespace ScaleGeometry {

inline constexpr int PointSpacing = 142;
inline constexpr QRect FullBox{8, 496, 1007, 185};

// The centre line of point k = 1..7, within the box.
constexpr int centre(int k)
{
    return PointSpacing * k - 66;
}

constexpr QRect box(int points)
{
    const int fewer = AnswerScale::MaxPoints - points;
    return QRect(FullBox.left() + fewer / 2 * PointSpacing, FullBox.top(),
                 FullBox.width() - fewer * PointSpacing, FullBox.height());
}

// From the first tick to one pixel past the last shown.
constexpr QRect line(int points)
{
    return QRect(centre(1), 86, centre(points) - centre(1) + 1, 1);
}

constexpr QRect button(int k)
{
    return QRect(centre(k) - 20, 30, 40, 36);
}

constexpr QRect tick(int k)
{
    return QRect(centre(k), 65, 1, 22);
}

// Taller than the form's 73 pixels, down to the answer box's frame: the captions' four lines
// keep a legible size on the smallest screens too.
constexpr QRect caption(int k)
{
    return QRect(centre(k) - 68, 94, 138, 87);
}

} // namespace ScaleGeometry
