/*
 * A choice from either way of opening, the system key in nativeEventFilter() or the triggers
 * through open(), is posted back to the window as WM_SYSCOMMAND. It thus takes the same path as
 * one the menu sends itself: the callback on the native window, then command(), which passes on
 * what m_commands holds. Until appendItem() has succeeded once, m_commands is empty and neither
 * way opens the menu.
 */
#include "Win32SystemMenu.h"

#include "Win32Calls.h"
#include "WindowMenuTriggers.h"

#include <QCoreApplication>
#include <QWidget>
#include <algorithm>

Win32SystemMenu::Win32SystemMenu(QWidget* window) : m_window(window)
{
    QCoreApplication::instance()->installNativeEventFilter(this);
    if (window)
        m_triggers = new WindowMenuTriggers(window, [this](const QPoint& at) { open(at); });
}

Win32SystemMenu::~Win32SystemMenu()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
    // m_window turns null when the widget is destroyed, and its native handle must not be used
    // after that.
    if (m_watched && m_window)
        Win32::stopWatchingSystemCommands(static_cast<HWND>(m_watched), &systemCommand);
    // The triggers are a child of the window and may have gone with it; the pointer is then null
    // and this does nothing.
    delete m_triggers;
}

void Win32SystemMenu::appendItem(const QString& text, int command)
{
    if (!m_window)
        return;
    // winId() creates the native window if it does not exist yet.
    const auto window = reinterpret_cast<HWND>(m_window->winId());
    if (!Win32::appendSystemMenuItem(window, text.toStdWString(), static_cast<UINT>(command)))
        return;
    m_commands.push_back(command);
    // A failed attempt leaves m_watched unchanged, so the next append tries again; a recreated
    // native window has a new handle and is watched afresh.
    if (m_watched != window && Win32::watchSystemCommands(window, &systemCommand, this))
        m_watched = window;
}

bool Win32SystemMenu::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "windows_generic_MSG" || !m_window || m_commands.empty())
        return false;
    const auto& msg = *static_cast<const MSG*>(message);
    // Unlike winId(), this gives 0 instead of creating a native window in the middle of message
    // handling.
    const auto window = reinterpret_cast<HWND>(m_window->internalWinId());
    if (!window || msg.hwnd != window || !Win32::isSystemMenuKey(msg))
        return false;
    // The system's own commands (move, close, ...) go to the window as the menu would send them.
    if (const UINT chosen = Win32::trackSystemMenu(window))
        PostMessageW(window, WM_SYSCOMMAND, chosen, 0);
    // Also true when nothing was chosen, so that Qt does not handle the key as well.
    return true;
}

void Win32SystemMenu::open(const QPoint& at)
{
    if (!m_window || m_commands.empty())
        return;
    const auto window = reinterpret_cast<HWND>(m_window->winId());
    // Qt's logical pixels to the screen's.
    const QPoint pixel = at * m_window->devicePixelRatioF();
    if (const UINT chosen = Win32::trackSystemMenu(window, POINT{pixel.x(), pixel.y()},
                                                   static_cast<UINT>(m_commands.front())))
        PostMessageW(window, WM_SYSCOMMAND, chosen, 0);
}

void Win32SystemMenu::systemCommand(void* self, unsigned command)
{
    static_cast<Win32SystemMenu*>(self)->command(static_cast<int>(command));
}

void Win32SystemMenu::command(int command)
{
    if (std::find(m_commands.begin(), m_commands.end(), command) == m_commands.end())
        return;
    // Inside the window procedure, perhaps inside the menu's own loop: report it after.
    QMetaObject::invokeMethod(
        this, [this, command] { emit commandChosen(command); }, Qt::QueuedConnection);
}
