#include "PollingWindowGuard.h"

#include <QGuiApplication>
#include <QWidget>

namespace {

constexpr int LookEveryMs = 250;

} // namespace

PollingWindowGuard::PollingWindowGuard(QWidget* window) : m_window(window)
{
    m_timer.setInterval(LookEveryMs);
    connect(&m_timer, &QTimer::timeout, this, &PollingWindowGuard::look);
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focused) {
        if (focused)
            m_lastFocused = focused;
    });
}

void PollingWindowGuard::keepInFront(bool on)
{
    switched(on);
    if (on)
        m_timer.start();
    else
        m_timer.stop();
}

WId PollingWindowGuard::mainWindow() const
{
    return m_window->winId();
}

WId PollingWindowGuard::windowToActivate() const
{
    if (m_lastFocused && m_lastFocused->isVisible())
        return m_lastFocused->winId();
    return mainWindow();
}
