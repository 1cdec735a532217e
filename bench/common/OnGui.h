#pragma once

#include <QCoreApplication>

// Runs f on the GUI thread and waits for it: how a bench's measuring thread reaches the window.
template <class F> auto onGui(F f)
{
    decltype(f()) result{};
    QMetaObject::invokeMethod(
        qApp, [&] { result = f(); }, Qt::BlockingQueuedConnection);
    return result;
}
