#include "MessageErrorBox.h"

#include <QGuiApplication>

MessageErrorBox::MessageErrorBox(QWidget* window) : m_window(window) {}

void MessageErrorBox::showError(const QString& message)
{
    showBox(QMessageBox::Critical, message);
}

void MessageErrorBox::showInformation(const QString& message)
{
    showBox(QMessageBox::Information, message);
}

void MessageErrorBox::showBox(QMessageBox::Icon icon, const QString& message)
{
    // The display name falls back to the application name when none is set.
    QMessageBox box(icon, QGuiApplication::applicationDisplayName(), errorBoxText(message),
                    QMessageBox::Ok, m_window.data());
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    // Without a window manager nobody hands the keyboard back to the station.
    if (m_window)
        m_window->activateWindow();
}
