#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP (a session logging out, Ctrl+C in the terminal of `make run`)
// into an orderly quit of the application, so the close path runs and the taskbar comes back.
// PosixQuitOnSignals.cpp does it; Win32QuitOnSignals.cpp does nothing, as console control
// events do not reach a windowed program (Qt turns the end of a session into a quit itself).
class QuitOnSignals : public QObject
{
    Q_OBJECT

public:
    explicit QuitOnSignals(QObject* parent = nullptr);
    ~QuitOnSignals() override;

private:
    void signalArrived();

    QSocketNotifier* m_notifier = nullptr;
};
