#pragma once

// The Windows desktop services: keyboard layouts, the taskbar and the pointer.

#include "Platform.h"

#include <cstdint>
#include <string>
#include <vector>

// A layout the user has not loaded is loaded for the station's life: giveBack() activates the
// layout that was active at the first switch and unloads what the station loaded.
class Win32KeyboardLayouts final : public KeyboardLayouts
{
public:
    void activate(KeyboardLayout layout) override;
    void giveBack() override;
    // The system's name of the layout: eight hex digits ("00000419").
    static std::wstring nameOf(KeyboardLayout layout);

private:
    std::uintptr_t m_foundActive = 0;
    bool m_found = false;
    std::vector<std::uintptr_t> m_foundLoaded;
    std::vector<std::uintptr_t> m_loaded;
};

class HiddenPanels;

// The taskbar is the top-level window of class "Shell_TrayWnd"; without one nothing is hidden,
// and a work area smaller than the screen is taken for another shell's bar.
// What is hidden is kept in `kept` as well, which gives it back if the station ends without
// show().
class Win32Taskbar final : public Taskbar
{
public:
    explicit Win32Taskbar(HiddenPanels& kept) : m_kept(kept) {}

    bool hide() override;
    void show() override;

private:
    HiddenPanels& m_kept;
    bool m_hidden = false;
};

class Win32Pointer final : public Pointer
{
public:
    void moveMouseTo(std::uint16_t x, std::uint16_t y) override;
};
