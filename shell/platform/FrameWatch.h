#pragma once

#include "Platform.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class Clock;
class QWidget;

// What the X11 and Win32 display timings share: the window's next frame after
// watchNextFrame(), caught as the window paints it and sends it to the display, and the wait
// until the display has it on a thread of its own, so that neither the frame nor the station's
// thread ever waits for it.
class FrameWatch : public QObject, public DisplayTiming
{
public:
    // The desktop's own: X11 on "xcb", Win32 on "windows", else one that tells nothing.
    static std::unique_ptr<DisplayTiming> forDesktop(QWidget* window, const Clock& clock);

    FrameWatch(QWidget* window, const Clock& clock);
    ~FrameWatch() override;

    void watchNextFrame(QObject* context, std::function<void(qint64)> presented) override;

protected:
    // Right after a frame has gone to the display, on the station's thread: what waits, on the
    // waiting thread, until the display has it; empty when it has it already.
    virtual std::function<void()> afterSent() = 0;
    const Clock& clock() const { return m_clock; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Watcher
    {
        QPointer<QObject> context;
        std::function<void(qint64)> presented;
    };
    struct Wait
    {
        std::function<void()> wait;
        QList<Watcher> watchers;
    };

    void waitLoop();
    void tell(const QList<Watcher>& watchers, qint64 atNs);

    QWidget* m_window;
    const Clock& m_clock;
    QList<Watcher> m_armed;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Wait> m_waits;
    bool m_stopping = false;
    std::thread m_waiting;
};
