#pragma once

#include "Platform.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWindow>

class QWidget;

// What the window guards of the desktops share: while on, the window is looked at four times a
// second (look()), and the station's window to give the keyboard back to is the one of its own
// that had it last, if still shown (the About box, say), else the main window.
class PollingWindowGuard : public QObject, public WindowGuard
{
public:
    explicit PollingWindowGuard(QWidget* window);

    void keepInFront(bool on) override;

protected:
    // When the guard goes on or off, before the looking starts or after it stops.
    virtual void switched(bool on) { static_cast<void>(on); }
    virtual void look() = 0;

    WId mainWindow() const;
    WId windowToActivate() const;

private:
    QWidget* m_window;
    QTimer m_timer;
    QPointer<QWindow> m_lastFocused;
};
