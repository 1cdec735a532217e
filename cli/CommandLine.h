#pragma once

#include <QString>

class QCommandLineParser;
class QFileDevice;

// Conventions shared by the station's command-line programs.
namespace CommandLine {

// The exit status of a wrong command line (and of other input that is refused).
constexpr int UsageStatus = 2;

// A wrong command line's one line for standard error: "<program>: <problem> (справка:
// <program> --help)".
QString usageError(QStringView program, const QString& problem);

// What was wrong with a command line that QCommandLineParser::parse() refused, in Russian.
QString parseProblem(const QCommandLineParser& parser);

// "<program> <version>\n", the version being the project's.
QString versionLine(QStringView program);

// A file name for a one-line message: in «», with control characters and line separators
// escaped (\n, \r, \t, \xNN, \uNNNN), so a name can neither split nor forge a message line.
QString quoted(QStringView name);
// A file's or folder's path as the messages show it: quoted, with the system's own separators
// (backslashes on Windows).
QString quotedPath(const QString& path);

// Why a file could not be opened, read or written, in Russian for a message: the missing
// folder, or the kind of failure (Qt's own error texts are English).
QString fileProblem(const QFileDevice& file);

} // namespace CommandLine
