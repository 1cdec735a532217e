#pragma once

#include "ErrorBox.h"

#include <QMessageBox>
#include <QPointer>

class QWidget;

// The application's error box as a message box, modal over the main window and titled with
// the application's name.
class MessageErrorBox final : public ErrorBox
{
public:
    explicit MessageErrorBox(QWidget* window = nullptr);

    void showError(const QString& message) override;
    void showInformation(const QString& message) override;

private:
    void showBox(QMessageBox::Icon icon, const QString& message);

    QPointer<QWidget> m_window;
};
