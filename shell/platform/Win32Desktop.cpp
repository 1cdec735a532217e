#include "Win32Desktop.h"

#include "Win32Api.h"

namespace {

HWND taskbarWindow()
{
    return FindWindowW(L"Shell_TrayWnd", nullptr);
}

// Layout identifiers are eight hex digits, as the system names them.
bool isLayoutId(const QString& id)
{
    if (id.size() != KL_NAMELENGTH - 1)
        return false;
    for (const QChar c : id) {
        if (!c.isDigit() && !(c >= QLatin1Char('a') && c <= QLatin1Char('f')) &&
            !(c >= QLatin1Char('A') && c <= QLatin1Char('F')))
            return false;
    }
    return true;
}

} // namespace

void Win32KeyboardLayouts::activate(const QString& layoutId)
{
    if (!isLayoutId(layoutId))
        return;
    const std::wstring id = layoutId.toStdWString();
    if (HKL layout = LoadKeyboardLayoutW(id.c_str(), KLF_ACTIVATE))
        ActivateKeyboardLayout(layout, 0);
}

void Win32Taskbar::hide()
{
    if (HWND taskbar = taskbarWindow()) {
        ShowWindow(taskbar, SW_HIDE);
        m_hidden = true;
    }
}

void Win32Taskbar::show()
{
    if (!m_hidden)
        return;
    m_hidden = false;
    if (HWND taskbar = taskbarWindow())
        ShowWindow(taskbar, SW_SHOW);
}

void Win32Pointer::MoveMouseTo(std::uint16_t x, std::uint16_t y)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = absolutePointerCoordinate(x, GetSystemMetrics(SM_CXSCREEN));
    input.mi.dy = absolutePointerCoordinate(y, GetSystemMetrics(SM_CYSCREEN));
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof(INPUT));
}
