#include "QuitOnSignals.h"

// Windows sends a windowed program no signals to turn into a quit.
QuitOnSignals::QuitOnSignals(QObject* parent) : QObject(parent) {}

QuitOnSignals::~QuitOnSignals() = default;

void QuitOnSignals::signalArrived() {}
