#pragma once

#include "ErrorBox.h"

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>

class QWidget;

// The application's error box as a message box, modal over the main window and titled with
// the application's name. A box asked for while an event is handled opens once the event is
// done and the window shows its outcome (the thank-you screen behind a failed save, say); boxes
// asked for together open one after the other, in order.
class MessageErrorBox final : public ErrorBox
{
public:
    explicit MessageErrorBox(QWidget* window = nullptr);

    void showError(const QString& message) override;
    void showInformation(const QString& message) override;

    // Opens the boxes asked for and not yet shown now, one after the other, before returning
    // (the window about to close will not wait for the event loop).
    void showPendingNow();

private:
    struct Message
    {
        QMessageBox::Icon icon;
        QString text;
    };

    void queue(QMessageBox::Icon icon, const QString& message);
    void showQueued();

    QPointer<QWidget> m_window;
    QList<Message> m_queued;
    bool m_showing = false;
    // Ends a pending showing with the box.
    QObject m_context;
};
