#include "EventPath.h"

#include "MainWindow.h"
#include "Platform.h"
#include "StationCore.h"

EventPath::EventPath(MainWindow& window, StationCore& core, DisplayTiming* timing)
    : m_window(window), m_core(core), m_timing(timing)
{
    connect(&m_window, &MainWindow::stationEvent, this, &EventPath::send);
    m_window.render(m_core.screen);
}

void EventPath::send(StationEvent event)
{
    if (m_timing && event.inputStamp != 0 && !event.at)
        event.at = m_timing->inputTime(event.inputStamp);
    m_core.station.handle(event);
    m_window.render(m_core.screen);
    watchOnset();
    if (m_core.steps.reportDue()) {
        // The thank-you screen goes out first: writing the report waits for the disk.
        m_window.paintNow();
        m_core.steps.saveReport();
    }
}

void EventPath::watchOnset()
{
    const int step = m_core.steps.onsetDue();
    if (!m_timing || step < 0 || step == m_watchedStep)
        return;
    // The frame that the render just asked for is the step's first.
    m_watchedStep = step;
    m_timing->watchNextFrame(this, [this, step](qint64 at) {
        if (m_watchedStep == step)
            m_watchedStep = -1;
        send(StationEvent::framePresented(step, at));
    });
}
