#pragma once

#include <QString>

// Conventions shared by the station's command-line programs.
namespace CommandLine {

// The exit status of a wrong command line (and of other input that is refused).
constexpr int UsageStatus = 2;

// A wrong command line's one line for standard error: "<program>: <problem> (справка:
// <program> --help)".
QString usageError(QStringView program, const QString& problem);

// A file name for a one-line message: in «», with control characters and line separators
// escaped (\n, \r, \t, \xNN, \uNNNN), so a name can neither split nor forge a message line.
QString quoted(QStringView name);

// On Windows, standard output takes bytes as they are and the console shows UTF-8, in which
// the programs write their messages; elsewhere nothing to do.
void useUtf8Console();

} // namespace CommandLine
