#pragma once

#include <QByteArray>

// A report's bytes with the lines that tell when it was made (the date, the start and end
// times, the duration) replaced by "#": what must come out the same, byte for byte, from the
// same answers on any system and on any day.
QByteArray maskedReport(const QByteArray& report);
