#pragma once

#include "WindowMenuSignals.h"

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <vector>

class QWidget;
class WindowMenuTriggers;

// The window's real system menu. The items go at its end; a chosen item's command is reported
// once the event that chose it is over. Alt+Space opens it as the system does; the station's
// own triggers (a right click, the Menu key, Shift+F10) open it with the first item of the
// station's selected.
//
// The menu delivers its WM_SYSCOMMAND by sending it, which passes no Qt event filter, so the
// command is taken in the window's own procedure. Alt+Space is answered here too, before Qt,
// whose own handling of it hands the menu's choice straight to its window procedure and past
// ours.
class Win32SystemMenu final : public WindowMenuSignals, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    explicit Win32SystemMenu(QWidget* window);
    ~Win32SystemMenu() override;

    void appendItem(const QString& text, int command) override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void open(const QPoint& at);
    static void systemCommand(void* self, unsigned command);
    // The window's system command: reported when it is one of the items.
    void command(int command);

    QPointer<QWidget> m_window;
    void* m_watched = nullptr; // the native window whose procedure reports to us
    std::vector<int> m_commands;
    QPointer<WindowMenuTriggers> m_triggers;
};
