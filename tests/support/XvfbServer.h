#pragma once

#include <QByteArray>
#include <QSize>
#include <sys/types.h>

// A private X server for one test program: Xvfb on the first free display, stopped again
// when this object goes.
class XvfbServer final
{
public:
    XvfbServer() = default;
    ~XvfbServer();

    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // Starts the server with one screen of that size and waits until it takes connections; false
    // if it cannot.
    bool start(QSize screen = QSize(1280, 800));

    // ":N", for DISPLAY.
    QByteArray displayName() const { return m_displayName; }

private:
    pid_t m_pid = -1;
    QByteArray m_displayName;
};
