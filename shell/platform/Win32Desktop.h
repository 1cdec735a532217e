#pragma once

// The Windows desktop services: keyboard layouts, the taskbar and the pointer.

#include "Platform.h"

class Win32KeyboardLayouts final : public KeyboardLayouts
{
public:
    void activate(const QString& layoutId) override;
};

// The taskbar is the top-level window of class "Shell_TrayWnd"; without one, nothing happens.
class Win32Taskbar final : public Taskbar
{
public:
    void hide() override;
    void show() override;

private:
    bool m_hidden = false;
};

class Win32Pointer final : public Pointer
{
public:
    void MoveMouseTo(std::uint16_t x, std::uint16_t y) override;
};
