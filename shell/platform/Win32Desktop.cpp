#include "Win32Desktop.h"

#include "Win32Calls.h"

void Win32KeyboardLayouts::activate(const QString& layoutId)
{
    Win32::activateKeyboardLayout(layoutId.toStdWString());
}

void Win32Taskbar::hide()
{
    if (Win32::setWindowShown(Win32::findTaskbar(), false))
        m_hidden = true;
}

void Win32Taskbar::show()
{
    // Only a taskbar the station hid comes back: one hidden by someone else stays so.
    if (!m_hidden)
        return;
    m_hidden = false;
    Win32::setWindowShown(Win32::findTaskbar(), true);
}

void Win32Pointer::MoveMouseTo(std::uint16_t x, std::uint16_t y)
{
    Win32::movePointerTo(x, y);
}
