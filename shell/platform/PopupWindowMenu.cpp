/*
 * Shows a popup menu of appended commands and reports the chosen one through commandChosen(). The
 * triggers and the Alt+Space shortcut both lead to popup(). Without a window nothing is built, and
 * the other methods then do nothing.
 */
#include "PopupWindowMenu.h"

#include "WindowMenuTriggers.h"

#include <QMenu>
#include <QShortcut>
#include <QWidget>

PopupWindowMenu::PopupWindowMenu(QWidget* window) : m_window(window)
{
    if (!window)
        return;
    m_menu = new QMenu(window);
    m_menu->setObjectName(QStringLiteral("windowMenu"));
    connect(m_menu, &QMenu::triggered, this,
            [this](QAction* action) { emit commandChosen(action->data().toInt()); });

    m_triggers = new WindowMenuTriggers(window, [this](const QPoint& at) { popup(at); });
    m_shortcut = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), window);
    connect(m_shortcut, &QShortcut::activated, this, [this] { popup(m_triggers->corner()); });
}

PopupWindowMenu::~PopupWindowMenu()
{
    // The window may already have deleted its children; the QPointers are then null, and deleting
    // null does nothing.
    delete m_triggers;
    delete m_shortcut;
    delete m_menu;
}

void PopupWindowMenu::appendItem(const QString& text, int command)
{
    if (!m_menu)
        return;
    m_menu->addSeparator();
    QAction* action = m_menu->addAction(text);
    // The command number travels in the action's data, where the triggered handler of the
    // constructor reads it back.
    action->setData(command);
    action->setObjectName(QStringLiteral("windowMenuCommand%1").arg(command));
}

void PopupWindowMenu::popup(const QPoint& at)
{
    if (!m_window || !m_menu || m_menu->isEmpty())
        return;
    m_menu->popup(at);
    // The separator before the first item is not shown at the menu's top; the item is.
    for (QAction* action : m_menu->actions()) {
        if (!action->isSeparator()) {
            m_menu->setActiveAction(action);
            break;
        }
    }
}
