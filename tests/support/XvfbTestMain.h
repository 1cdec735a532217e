#pragma once

#include "XvfbServer.h"

#include <QApplication>
#include <QTest>

// main() of a test program that needs a real X server: a private Xvfb starts before the
// application object connects to it (the tests fall back to offscreen when none can start).
// `display` receives the server's ":N".
template <class Test> int runOnPrivateXServer(int argc, char** argv, QByteArray& display)
{
    XvfbServer server;
    if (server.start()) {
        display = server.displayName();
        qputenv("DISPLAY", display);
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}
