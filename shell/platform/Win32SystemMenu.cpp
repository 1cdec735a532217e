#include "Win32SystemMenu.h"

#include "Win32Api.h"

#include <QCoreApplication>
#include <QWidget>
#include <algorithm>
#include <string>

Win32SystemMenu::Win32SystemMenu(QWidget* window) : m_window(window)
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

Win32SystemMenu::~Win32SystemMenu()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
}

void Win32SystemMenu::appendItem(const QString& text, int command)
{
    if (!m_window)
        return;
    // winId() creates the native window if it does not exist yet.
    const auto window = reinterpret_cast<HWND>(m_window->winId());
    HMENU menu = GetSystemMenu(window, FALSE);
    if (!menu)
        return;
    const std::wstring caption = text.toStdWString();
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(command), caption.c_str());
    m_commands.push_back(command);
}

bool Win32SystemMenu::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "windows_generic_MSG" || !m_window)
        return false;
    const auto* msg = static_cast<const MSG*>(message);
    if (msg->message != WM_SYSCOMMAND ||
        msg->hwnd != reinterpret_cast<HWND>(m_window->internalWinId()))
        return false;
    // The system keeps the low four bits of its own commands (0xF000 and up) for itself;
    // the application's commands arrive as they are, so compare all of wParam.
    const auto command = static_cast<int>(msg->wParam);
    if (std::find(m_commands.begin(), m_commands.end(), command) != m_commands.end())
        emit commandChosen(command);
    return false;
}
