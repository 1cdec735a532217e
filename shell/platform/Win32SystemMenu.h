#pragma once

#include "WindowMenuSignals.h"

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <vector>

class QWidget;

// The window's real system menu. The items go at its end; a WM_SYSCOMMAND carrying one of
// their commands is reported and then left to the default handling as well.
class Win32SystemMenu final : public WindowMenuSignals, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    explicit Win32SystemMenu(QWidget* window);
    ~Win32SystemMenu() override;

    void appendItem(const QString& text, int command) override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QPointer<QWidget> m_window;
    std::vector<int> m_commands;
};
