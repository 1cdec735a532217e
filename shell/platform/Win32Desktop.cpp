#include "Win32Desktop.h"

#include "HiddenPanels.h"
#include "Win32Calls.h"

void Win32KeyboardLayouts::activate(const QString& layoutId)
{
    Win32::activateKeyboardLayout(layoutId.toStdWString());
}

bool Win32Taskbar::hide()
{
    // Hidden whether or not an earlier station left it so: it comes back at this one's end.
    // Kept before it goes, so that whatever happens next it comes back.
    const HWND taskbar = Win32::findTaskbar();
    // Without the system's taskbar, room kept on the screen belongs to another shell's bar.
    if (!taskbar)
        return Win32::workAreaIsWholeScreen();
    m_kept.note({static_cast<unsigned long>(reinterpret_cast<quintptr>(taskbar))});
    if (Win32::setWindowShown(taskbar, false))
        m_hidden = true;
    return true;
}

void Win32Taskbar::show()
{
    // Only a taskbar the station hid comes back: one hidden by someone else stays so.
    if (!m_hidden)
        return;
    m_hidden = false;
    Win32::setWindowShown(Win32::findTaskbar(), true);
    m_kept.note({});
}

void Win32Pointer::MoveMouseTo(std::uint16_t x, std::uint16_t y)
{
    Win32::movePointerTo(x, y);
}
