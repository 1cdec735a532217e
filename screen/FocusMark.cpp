#include "FocusMark.h"

#include "StationStyle.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QWidget>

FocusMark::FocusMark(QWidget* window) : QObject(window), m_window(window)
{
    // Which draws no focus mark of its own where this one marks the focus.
    StationStyle::install();
    for (QWidget*& strip : m_strips) {
        strip = new QWidget(window);
        strip->setObjectName(QStringLiteral("focusMark"));
        strip->setAttribute(Qt::WA_TransparentForMouseEvents);
        strip->setFocusPolicy(Qt::NoFocus);
        strip->setAutoFillBackground(true);
        QPalette colours = strip->palette();
        colours.setColor(QPalette::Window, colours.color(QPalette::Highlight));
        strip->setPalette(colours);
        strip->hide();
    }
    connect(qApp, &QApplication::focusChanged, this, &FocusMark::follow);
}

void FocusMark::follow()
{
    // The window remembers its focus widget while another window is active, so the mark stays in
    // place then.
    QWidget* focused = m_window->focusWidget();
    if (focused == m_window)
        focused = nullptr;
    if (focused != m_followed) {
        // m_followed turns null by itself when the control is destroyed, so the filter is never
        // removed from a deleted object.
        if (m_followed)
            m_followed->removeEventFilter(this);
        m_followed = focused;
        if (focused)
            focused->installEventFilter(this);
    }
    if (!focused || !focused->isVisible()) {
        place(QRect());
        return;
    }
    const QRect control(focused->mapTo(m_window, QPoint(0, 0)), focused->size());
    // With Gap 1 and Width 2 the area grows by 3 on each side: a control at (10, 20) of 100 x 30
    // gives (7, 17) and 106 x 36.
    place(control.adjusted(-Gap - Width, -Gap - Width, Gap + Width, Gap + Width));
}

QRect FocusMark::markedArea() const
{
    if (m_strips[0]->isHidden())
        return QRect();
    // The top and bottom strips span the full width, so together they enclose the whole area.
    return m_strips[0]->geometry().united(m_strips[3]->geometry());
}

bool FocusMark::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_followed) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            follow();
            break;
        default:
            break;
        }
    }
    // The event is only observed, and goes on to the control.
    return QObject::eventFilter(watched, event);
}

// The top and bottom strips take the corners and the side strips fit between them: in an area 36
// high they are 32 high. QRect's right() and bottom() name the last pixel inside, hence the + 1.
void FocusMark::place(const QRect& area)
{
    if (area.isNull()) {
        for (QWidget* strip : m_strips)
            strip->hide();
        return;
    }
    // Top, left, right, bottom.
    const std::array<QRect, 4> sides{
        QRect(area.left(), area.top(), area.width(), Width),
        QRect(area.left(), area.top() + Width, Width, area.height() - 2 * Width),
        QRect(area.right() - Width + 1, area.top() + Width, Width, area.height() - 2 * Width),
        QRect(area.left(), area.bottom() - Width + 1, area.width(), Width),
    };
    for (std::size_t i = 0; i < m_strips.size(); ++i) {
        QWidget* strip = m_strips[i];
        if (strip->geometry() != sides[i])
            strip->setGeometry(sides[i]);
        strip->show();
        // Controls created after the strips would otherwise lie above them.
        strip->raise();
    }
}
