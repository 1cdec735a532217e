#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP (a session logging out, Ctrl+C in the terminal of `make run`)
// into an orderly quit of the application, so the close path runs and the taskbar comes back.
// Does nothing on Windows, where console control events do not reach a windowed program.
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
