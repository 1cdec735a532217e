#pragma once

#include "PollingWindowGuard.h"
#include "X11Connection.h"

// The window guard on an X desktop. On: the window is put on every desktop (_NET_WM_DESKTOP
// 0xFFFFFFFF, sticky), and whenever it is looked at and found unmapped, iconified (hidden)
// or with the keyboard at a window that is none of the station's, it is mapped, raised and
// activated again through the window manager, as a pager asks (which a window manager does not
// refuse), the show-desktop mode ended. Off: back on the current desktop only, and left alone.
class X11WindowGuard final : public PollingWindowGuard
{
public:
    X11WindowGuard(Display* display, QWidget* window)
        : PollingWindowGuard(window), m_display(display)
    {
    }

private:
    void switched(bool on) override { stickToEveryDesktop(on); }
    void look() override;
    void stickToEveryDesktop(bool on);
    bool isOurs(unsigned long window) const;
    // The window with the keyboard focus as the server has it.
    unsigned long inputFocus() const;

    Display* m_display;
};
