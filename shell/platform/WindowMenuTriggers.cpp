#include "WindowMenuTriggers.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QShortcut>
#include <QWidget>

WindowMenuTriggers::WindowMenuTriggers(QWidget* window, Open open)
    : QObject(window), m_window(window), m_open(std::move(open))
{
    if (!window)
        return;
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)}) {
        auto* shortcut = new QShortcut(keys, window);
        connect(shortcut, &QShortcut::activated, this, [this] { m_open(corner()); });
    }
    window->installEventFilter(this);
}

WindowMenuTriggers::~WindowMenuTriggers()
{
    if (m_window)
        m_window->removeEventFilter(this);
}

QPoint WindowMenuTriggers::corner() const
{
    return m_window ? m_window->mapToGlobal(QPoint(0, 0)) : QPoint();
}

bool WindowMenuTriggers::eventFilter(QObject* watched, QEvent* event)
{
    // A context-menu request that no control accepted travels up to the window; it started
    // on the background only if nothing under the pointer is a control.
    if (watched == m_window && event->type() == QEvent::ContextMenu) {
        auto* request = static_cast<QContextMenuEvent*>(event);
        if (request->reason() == QContextMenuEvent::Mouse &&
            isBackground(m_window->childAt(request->pos()))) {
            m_open(request->globalPos());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

bool WindowMenuTriggers::isBackground(QWidget* widget) const
{
    // Panels, group boxes and plain labels take no clicks; buttons do, and so does anything
    // that takes the focus by a click (text fields, lists, the scroll areas around them).
    for (; widget && widget != m_window; widget = widget->parentWidget()) {
        if (qobject_cast<QAbstractButton*>(widget) || (widget->focusPolicy() & Qt::ClickFocus))
            return false;
    }
    return true;
}
