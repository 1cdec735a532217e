/*
 * Computes and compares the margins between a work area and its screen.
 */
#include "ScreenEdges.h"

#include <algorithm>

ScreenEdges ScreenEdges::outside(const QRect& workArea, const QRect& screen)
{
    if (workArea.isEmpty() || !screen.contains(workArea))
        return {};
    // QRect's right() and bottom() are inclusive on both sides, so the differences are exact:
    // heights 1080 and 1040 from the same top give 1079 - 1039 = 40.
    return {workArea.left() - screen.left(), screen.right() - workArea.right(),
            workArea.top() - screen.top(), screen.bottom() - workArea.bottom()};
}

ScreenEdges& ScreenEdges::operator|=(const ScreenEdges& other)
{
    left = std::max(left, other.left);
    right = std::max(right, other.right);
    top = std::max(top, other.top);
    bottom = std::max(bottom, other.bottom);
    return *this;
}

bool ScreenEdges::widerThan(const ScreenEdges& reserved) const
{
    return left > reserved.left || right > reserved.right || top > reserved.top ||
           bottom > reserved.bottom;
}
