#pragma once

#include <QRect>

// How much of each edge of the screen the desktop keeps for its panels: the distance of the
// work area (where maximised windows go) from the screen's edges, or what a panel reserves.
struct ScreenEdges
{
    long left = 0;
    long right = 0;
    long top = 0;
    long bottom = 0;

    // What the work area leaves out of the screen; nothing for a work area that is not inside.
    static ScreenEdges outside(const QRect& workArea, const QRect& screen);

    // Each edge's wider reservation of the two.
    ScreenEdges& operator|=(const ScreenEdges& other);

    // Whether some edge is kept wider than `reserved` accounts for.
    bool widerThan(const ScreenEdges& reserved) const;

    bool operator==(const ScreenEdges&) const = default;
};
