#pragma once

#include "PollingWindowGuard.h"

// The window guard on Windows: when the window is minimised (Win+D, Win+M), hidden, or the
// foreground window is none of this process's (Alt+Tab, Win+Tab), it is restored, put on top
// and made the foreground window again, as far as the system's foreground rules let a process
// do so.
class Win32WindowGuard final : public PollingWindowGuard
{
public:
    using PollingWindowGuard::PollingWindowGuard;

private:
    void look() override;
};
