#include "PopupWindowMenu.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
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

    m_shortcut = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), window);
    connect(m_shortcut, &QShortcut::activated, this, &PopupWindowMenu::popup);

    window->installEventFilter(this);
}

PopupWindowMenu::~PopupWindowMenu()
{
    if (m_window)
        m_window->removeEventFilter(this);
    delete m_shortcut;
    delete m_menu;
}

void PopupWindowMenu::appendItem(const QString& text, int command)
{
    if (!m_menu)
        return;
    m_menu->addSeparator();
    QAction* action = m_menu->addAction(text);
    action->setData(command);
    action->setObjectName(QStringLiteral("windowMenuCommand%1").arg(command));
}

void PopupWindowMenu::popup()
{
    if (!m_window || !m_menu || m_menu->isEmpty())
        return;
    m_menu->popup(m_window->mapToGlobal(QPoint(0, 0)));
}

bool PopupWindowMenu::eventFilter(QObject* watched, QEvent* event)
{
    // A context-menu request that no control accepted travels up to the window; it started
    // on the background only if nothing under the pointer is a control.
    if (watched == m_window && event->type() == QEvent::ContextMenu) {
        auto* request = static_cast<QContextMenuEvent*>(event);
        if (request->reason() == QContextMenuEvent::Mouse &&
            isBackground(m_window->childAt(request->pos()))) {
            popup();
            return true;
        }
    }
    return WindowMenuSignals::eventFilter(watched, event);
}

bool PopupWindowMenu::isBackground(QWidget* widget) const
{
    // Panels, group boxes and plain labels take no clicks; buttons do, and so does anything
    // that takes the focus by a click (text fields, lists, the scroll areas around them).
    for (; widget && widget != m_window; widget = widget->parentWidget()) {
        if (qobject_cast<QAbstractButton*>(widget) || (widget->focusPolicy() & Qt::ClickFocus))
            return false;
    }
    return true;
}
