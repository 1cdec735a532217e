#pragma once

#include "Platform.h"
#include "X11Connection.h"

#include <vector>

class HiddenPanels;

// The taskbar of an X desktop: every dock window (panel) that is mapped. hide() unmaps them
// and remembers which, together with those an earlier station left unmapped; show() maps those
// again, and no others: each dock hidden carries the station's mark until it is shown again. A
// panel is out of the way when the window manager's work area keeps no more of the screen's edges
// than the docks hidden now reserved. What is hidden is kept in `kept` as well, which gives it back
// if the station ends without show().
class X11Taskbar final : public Taskbar
{
public:
    X11Taskbar(Display* display, HiddenPanels& kept) : m_display(display), m_kept(kept) {}

    bool hide() override;
    void show() override;

    // Maps those of the windows that are still docks the station hid (an id may have gone, or
    // been reused, or come from a record that names what no station hid).
    static void mapDocks(Display* display, const std::vector<unsigned long>& windows);

private:
    std::vector<unsigned long> mappedDocks() const;

    Display* m_display;
    HiddenPanels& m_kept;
    std::vector<unsigned long> m_hidden;
};
