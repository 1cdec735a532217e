#include "Win32Desktop.h"

#include "HiddenPanels.h"
#include "Win32Calls.h"

#include <algorithm>

std::wstring Win32KeyboardLayouts::nameOf(KeyboardLayout layout)
{
    switch (layout) {
    case KeyboardLayout::English:
        return L"00000409";
    case KeyboardLayout::Russian:
        return L"00000419";
    }
    return {};
}

void Win32KeyboardLayouts::activate(KeyboardLayout wanted)
{
    if (!m_found) {
        m_found = true;
        m_foundActive = Win32::activeKeyboardLayoutHandle();
        m_foundLoaded = Win32::loadedKeyboardLayouts();
    }
    const std::uintptr_t layout = Win32::loadKeyboardLayout(nameOf(wanted));
    if (layout &&
        std::find(m_foundLoaded.begin(), m_foundLoaded.end(), layout) == m_foundLoaded.end() &&
        std::find(m_loaded.begin(), m_loaded.end(), layout) == m_loaded.end())
        m_loaded.push_back(layout);
}

void Win32KeyboardLayouts::giveBack()
{
    if (!m_found)
        return;
    Win32::activateKeyboardLayoutHandle(m_foundActive);
    for (const std::uintptr_t layout : m_loaded)
        Win32::unloadKeyboardLayout(layout);
    m_loaded.clear();
    m_found = false;
}

bool Win32Taskbar::hide()
{
    const HWND taskbar = Win32::findTaskbar();
    // Without the system's taskbar, room kept on the screen belongs to another shell's bar.
    if (!taskbar)
        return Win32::workAreaIsWholeScreen();
    // A taskbar shown now, or one an earlier station hid (it carries the mark): it comes back
    // at this one's end. One that someone else hid stays as it is.
    if (!Win32::isWindowShown(taskbar) && !Win32::isMarkedHidden(taskbar))
        return true;
    // Kept before it goes, so that whatever happens next it comes back.
    m_kept.note({static_cast<unsigned long>(reinterpret_cast<quintptr>(taskbar))});
    Win32::hideMarked(taskbar);
    m_hidden = true;
    return true;
}

void Win32Taskbar::show()
{
    // Only a taskbar the station hid comes back: one hidden by someone else stays so.
    if (!m_hidden)
        return;
    m_hidden = false;
    Win32::showHiddenTaskbar(Win32::findTaskbar());
    m_kept.note({});
}

void Win32Pointer::moveMouseTo(std::uint16_t x, std::uint16_t y)
{
    Win32::movePointerTo(x, y);
}
