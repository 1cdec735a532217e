#pragma once

#include "WindowMenuSignals.h"

#include <QPointer>

class QMenu;
class QShortcut;
class QWidget;
class WindowMenuTriggers;

// The window menu where the window manager owns the real one: the station shows its own
// popup, holding the appended items, with the first of them selected, so that Return chooses it.
// It opens by the station's own triggers (a right click, the Menu key, Shift+F10) and by
// Alt+Space, which reaches the program only where no window manager takes it.
class PopupWindowMenu final : public WindowMenuSignals
{
    Q_OBJECT

public:
    explicit PopupWindowMenu(QWidget* window);
    ~PopupWindowMenu() override;

    void appendItem(const QString& text, int command) override;

private:
    void popup(const QPoint& at);

    QPointer<QWidget> m_window;
    QPointer<QMenu> m_menu;
    QPointer<QShortcut> m_shortcut;
    QPointer<WindowMenuTriggers> m_triggers;
};
