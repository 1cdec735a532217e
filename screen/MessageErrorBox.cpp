#include "MessageErrorBox.h"

#include <QGuiApplication>
#include <QTimer>

MessageErrorBox::MessageErrorBox(QWidget* window) : m_window(window) {}

void MessageErrorBox::showError(const QString& message)
{
    queue(QMessageBox::Critical, message);
}

void MessageErrorBox::showInformation(const QString& message)
{
    queue(QMessageBox::Information, message);
}

void MessageErrorBox::queue(QMessageBox::Icon icon, const QString& message)
{
    m_queued.append(Message{icon, errorBoxText(message)});
    // A box already open, or a showing already asked for, takes this one in its turn.
    if (m_showing || m_queued.size() > 1)
        return;
    QTimer::singleShot(0, &m_context, [this] { showQueued(); });
}

void MessageErrorBox::showPendingNow()
{
    if (!m_showing && !m_queued.isEmpty())
        showQueued();
}

void MessageErrorBox::showQueued()
{
    // What the event left on the window is on the screen before the first box covers it.
    if (m_window && m_window->isVisible())
        m_window->repaint();
    m_showing = true;
    while (!m_queued.isEmpty()) {
        const Message message = m_queued.takeFirst();
        // The display name falls back to the application name when none is set.
        QMessageBox box(message.icon, QGuiApplication::applicationDisplayName(), message.text,
                        QMessageBox::Ok, m_window.data());
        box.setWindowModality(Qt::ApplicationModal);
        box.exec();
    }
    m_showing = false;
    // Without a window manager nobody hands the keyboard back to the station.
    if (m_window)
        m_window->activateWindow();
}
