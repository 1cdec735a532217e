#include "FrameWatch.h"

#include "Clock.h"
#include "NoOpPlatform.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#if defined(ORIN_WITH_X11)
#include "X11DisplayTiming.h"
#endif
#if defined(ORIN_WITH_WIN32)
#include "Win32DisplayTiming.h"
#endif

std::unique_ptr<DisplayTiming> FrameWatch::forDesktop(QWidget* window, const Clock& clock)
{
    const QString kind = QGuiApplication::platformName();
#if defined(ORIN_WITH_X11)
    if (kind == QLatin1String("xcb")) {
        if (std::unique_ptr<DisplayTiming> timing = X11DisplayTiming::create(window, clock))
            return timing;
    }
#endif
#if defined(ORIN_WITH_WIN32)
    if (kind == QLatin1String("windows"))
        return std::make_unique<Win32DisplayTiming>(window, clock);
#endif
    Q_UNUSED(window);
    Q_UNUSED(clock);
    Q_UNUSED(kind);
    return std::make_unique<NoOpDisplayTiming>();
}

FrameWatch::FrameWatch(QWidget* window, const Clock& clock)
    : m_window(window), m_clock(clock), m_waiting([this] { waitLoop(); })
{
    m_window->installEventFilter(this);
}

FrameWatch::~FrameWatch()
{
    m_window->removeEventFilter(this);
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_waiting.join();
}

void FrameWatch::watchNextFrame(QObject* context, std::function<void(qint64)> presented)
{
    m_armed.append(Watcher{context, std::move(presented)});
}

bool FrameWatch::eventFilter(QObject* watched, QEvent* event)
{
    // The widget's update request paints what changed and sends it to the display: handled here
    // and now, so that what follows it is known to come after the frame.
    if (watched != m_window || event->type() != QEvent::UpdateRequest || m_armed.isEmpty())
        return false;
    QList<Watcher> watchers;
    watchers.swap(m_armed);
    watched->event(event);
    std::function<void()> wait = afterSent();
    if (!wait) {
        tell(watchers, m_clock.monotonicNs());
        return true;
    }
    {
        const std::lock_guard lock(m_mutex);
        m_waits.push_back(Wait{std::move(wait), std::move(watchers)});
    }
    m_wake.notify_one();
    return true;
}

void FrameWatch::waitLoop()
{
    for (;;) {
        Wait next;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_waits.empty(); });
            if (m_waits.empty())
                return;
            next = std::move(m_waits.front());
            m_waits.pop_front();
        }
        next.wait();
        const qint64 at = m_clock.monotonicNs();
        QMetaObject::invokeMethod(
            this, [this, watchers = std::move(next.watchers), at] { tell(watchers, at); },
            Qt::QueuedConnection);
    }
}

void FrameWatch::tell(const QList<Watcher>& watchers, qint64 atNs)
{
    for (const Watcher& watcher : watchers) {
        if (watcher.context)
            watcher.presented(atNs);
    }
}
