#pragma once

#include "WindowMenuSignals.h"

#include <QPointer>

class QMenu;
class QShortcut;
class QWidget;

// The window menu where the window manager owns the real one: the station shows its own
// popup, holding the appended items, at the window's top-left corner on Alt+Space or on a
// right click on the window's background (one that no control of the window takes).
class PopupWindowMenu final : public WindowMenuSignals
{
    Q_OBJECT

public:
    explicit PopupWindowMenu(QWidget* window);
    ~PopupWindowMenu() override;

    void appendItem(const QString& text, int command) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void popup();
    bool isBackground(QWidget* widget) const;

    QPointer<QWidget> m_window;
    QPointer<QMenu> m_menu;
    QPointer<QShortcut> m_shortcut;
};
