/*
 * Puts up a taskbar window, sends synthetic input and finds windows by class or title, all through
 * plain Win32 calls. Keys go to whichever window has the focus, so the target must be in front
 * first. SendInput only queues events, so a caller has to wait for their effect, such as an open
 * menu.
 */
#include "Win32TestDesktop.h"

TrayWindow::TrayWindow()
{
    WNDCLASSW type{};
    type.lpfnWndProc = DefWindowProcW;
    type.hInstance = GetModuleHandleW(nullptr);
    type.lpszClassName = L"Shell_TrayWnd";
    RegisterClassW(&type);
    m_window = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, L"Shell_TrayWnd", L"",
                               WS_POPUP | WS_VISIBLE, 0, 0, 400, 30, nullptr, nullptr,
                               type.hInstance, nullptr);
}

TrayWindow::~TrayWindow()
{
    // The window goes first: a class cannot be unregistered while a window of it exists.
    DestroyWindow(m_window);
    UnregisterClassW(L"Shell_TrayWnd", GetModuleHandleW(nullptr));
}

namespace Win32Input {

void sendKey(WORD key, bool down)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    SendInput(1, &input, sizeof(INPUT));
}

void pressKey(WORD key)
{
    sendKey(key, true);
    sendKey(key, false);
}

void pressAltSpace()
{
    // Alt stays down around the whole press of Space and is released last, or it would stay held
    // for later input.
    sendKey(VK_MENU, true);
    pressKey(VK_SPACE);
    sendKey(VK_MENU, false);
}

void type(const QString& text)
{
    for (const QChar c : text) {
        INPUT input[2] = {};
        for (INPUT& i : input) {
            i.type = INPUT_KEYBOARD;
            // One UTF-16 unit per pass, so a character beyond U+FFFF goes out as two surrogates,
            // one after the other. wVk stays 0, as KEYEVENTF_UNICODE requires.
            i.ki.wScan = c.unicode();
            i.ki.dwFlags = KEYEVENTF_UNICODE;
        }
        input[1].ki.dwFlags |= KEYEVENTF_KEYUP;
        SendInput(2, input, sizeof(INPUT));
    }
}

} // namespace Win32Input

HWND visibleMenu()
{
    const HWND menu = FindWindowW(L"#32768", nullptr);
    return menu && IsWindowVisible(menu) ? menu : nullptr;
}

HWND visibleWindow(const QString& title)
{
    const HWND window = FindWindowW(nullptr, reinterpret_cast<const wchar_t*>(title.utf16()));
    return window && IsWindowVisible(window) ? window : nullptr;
}

QString menuItemText(HMENU menu, int position)
{
    wchar_t text[128] = {};
    // Text beyond 127 characters is cut, leaving room for the terminating null.
    GetMenuStringW(menu, static_cast<UINT>(position), text, 128, MF_BYPOSITION);
    return QString::fromWCharArray(text);
}
