#pragma once

#include "Platform.h"

#include <QObject>

// A window menu that reports the item chosen, so the shell can hand the command to the main
// window's system-command handling.
class WindowMenuSignals : public QObject, public WindowMenu
{
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    void commandChosen(int command);
};
