#pragma once

// What the roads through the real station share: waiting for what it does, and ending a test
// function when one of its steps has failed.

#include <QElapsedTimer>
#include <QTest>

// Polls the condition, letting events run, until it holds or the time is up. Generous: it only
// costs time when something is wrong.
template <typename Condition> bool waitUntil(Condition condition, int timeoutMs = 20000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QTest::qWait(20);
    }
    return true;
}

// Ends the test function when a step helper has failed.
#define STEP(call)                                                                                 \
    do {                                                                                           \
        call;                                                                                      \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
    } while (false)
