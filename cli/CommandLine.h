#pragma once

#include <QString>

// Conventions shared by the station's command-line programs.
namespace CommandLine {

// A file name for a one-line message: in «», with control characters and line separators
// escaped (\n, \r, \t, \xNN, \uNNNN), so a name can neither split nor forge a message line.
QString quoted(QStringView name);

} // namespace CommandLine
