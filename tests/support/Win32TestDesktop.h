#pragma once

// What the Windows tests do to the desktop from outside a program: a taskbar window of their
// own, keys and text as a user types them (SendInput), the windows and menus on screen.

#include <QString>
#include <windows.h>

// A shown top-level window of the taskbar's class, topmost, as Explorer makes it.
class TrayWindow
{
public:
    TrayWindow();
    ~TrayWindow();
    TrayWindow(const TrayWindow&) = delete;
    TrayWindow& operator=(const TrayWindow&) = delete;

    HWND handle() const { return m_window; }
    bool visible() const { return IsWindowVisible(m_window) != FALSE; }

private:
    HWND m_window = nullptr;
};

namespace Win32Input {

void sendKey(WORD key, bool down);
void pressKey(WORD key);
// Alt+Space, as one chord.
void pressAltSpace();
// Each character as a Unicode key press, whatever the keyboard layout.
void type(const QString& text);

} // namespace Win32Input

// The visible popup menu (class "#32768"), or null.
HWND visibleMenu();
// A visible top-level window with exactly this title, or null.
HWND visibleWindow(const QString& title);
// The text of a menu's item, counted from 0.
QString menuItemText(HMENU menu, int position);
