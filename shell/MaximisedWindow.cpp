#include "MaximisedWindow.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

MaximisedWindow::MaximisedWindow(QWidget* window) : QObject(window), m_window(window)
{
    // No minimise button: with the taskbar hidden nothing would bring the window back. X window
    // managers take a window without the maximise function for one that cannot be maximised
    // (and restore it), so there it keeps that; elsewhere there is no button to restore it.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                            Qt::MSWindowsFixedSizeDialogHint;
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        flags |= Qt::WindowMaximizeButtonHint;
    m_window->setWindowFlags(flags);
    m_window->installEventFilter(this);
}

void MaximisedWindow::show(bool fullScreen)
{
    m_kept = fullScreen ? Qt::WindowFullScreen : Qt::WindowMaximized;
    // The geometry covers the screen even where no window manager carries out "maximised"
    // (a bare kiosk session).
    if (const QScreen* screen = m_window->screen())
        m_window->setGeometry(fullScreen ? screen->geometry() : screen->availableGeometry());
    if (fullScreen)
        m_window->showFullScreen();
    else
        m_window->showMaximized();
}

bool MaximisedWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::WindowStateChange && !m_keepScheduled) {
        // Once the window system has finished what it is doing to the window.
        m_keepScheduled = true;
        QTimer::singleShot(0, this, &MaximisedWindow::keep);
    }
    return QObject::eventFilter(watched, event);
}

void MaximisedWindow::keep()
{
    m_keepScheduled = false;
    const Qt::WindowStates state = m_window->windowState();
    if (m_window->isVisible() && (state & (Qt::WindowMinimized | m_kept)) != m_kept)
        m_window->setWindowState((state & ~Qt::WindowMinimized) | m_kept);
}
