#pragma once

#include "StationEvent.h"

#include <QObject>

class StationCore;
class TForm1;

// The one way events reach the station's core: each event of the window, and each one handed to
// send() by the shell (the About box, the window menu, the application quitting), a test or a
// benchmark, goes to Station::handle, and then the window renders the screen model, once. A run's
// report that waits for the thank-you screen is written once that screen is drawn.
class EventPath final : public QObject
{
    Q_OBJECT

public:
    // Shows the core's screen model at once, so the window never shows anything else.
    EventPath(TForm1& window, StationCore& core);

    void send(const StationEvent& event);

private:
    TForm1& m_window;
    StationCore& m_core;
};
