#include "EventPath.h"

#include "ORINmotivUnit.h"
#include "StationCore.h"

EventPath::EventPath(TForm1& window, StationCore& core) : m_window(window), m_core(core)
{
    connect(&m_window, &TForm1::stationEvent, this, &EventPath::send);
    m_window.render(m_core.screen);
}

void EventPath::send(const StationEvent& event)
{
    m_core.station.handle(event);
    m_window.render(m_core.screen);
    if (m_core.steps.reportDue()) {
        // The thank-you screen goes out first: writing the report waits for the disk.
        m_window.paintNow();
        m_core.steps.saveReport();
    }
}
