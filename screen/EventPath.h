#pragma once

#include "StationEvent.h"

#include <QObject>

class DisplayTiming;
class StationCore;
class MainWindow;

// The one way events reach the station's core: each event of the window, and each one handed to
// send() by the shell (the About box, the window menu, the application quitting), a test or a
// benchmark, goes to Station::handle, and then the window renders the screen model, once. A run's
// report that waits for the thank-you screen is written once that screen is drawn.
//
// With the display's timing, a key's or a click's time stamp becomes the moment the core takes
// it at, and the first frame of each step shown is watched until it is on the display, which
// goes to the core as an event of its own.
class EventPath final : public QObject
{
    Q_OBJECT

public:
    // Shows the core's screen model at once, so the window never shows anything else.
    EventPath(MainWindow& window, StationCore& core, DisplayTiming* timing = nullptr);

    void send(StationEvent event);

private:
    void watchOnset();

    MainWindow& m_window;
    StationCore& m_core;
    DisplayTiming* m_timing;
    int m_watchedStep = -1; // whose frame is watched
};
