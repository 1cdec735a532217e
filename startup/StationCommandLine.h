#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <optional>

// What the station's command line asks for, decided before any window exists. The station
// takes no arguments of its own but -h/--help and --version; Qt's own (-platform, -display,
// -style, …) are Qt's to read.
namespace StationCommandLine {

enum class Request
{
    Run,
    Help,
    Version,
};

// Help or the version wherever they are asked for; otherwise the station runs.
Request request(const QStringList& arguments);

QString helpText();

// What is left once Qt took its own options out: anything is a wrong command line.
std::optional<QString> leftOverProblem(const QStringList& argumentsAfterQt);

// The platform plugins Qt will try, in order, as it chooses them: -platform, else
// QT_QPA_PLATFORM, else the session's (Wayland first in a Wayland session, the X server where
// DISPLAY is set) and the build's default. The session counts where that default is X's or
// Wayland's, as on Linux.
QStringList platformCandidates(const QStringList& arguments, const QProcessEnvironment& environment,
                               const QString& buildDefault);

// The X display asked for: -display NAME, else DISPLAY.
QString x11Display(const QStringList& arguments, const QProcessEnvironment& environment);

// The one line for a program that found no display to open its window on: "ORINMotiv: нет
// экрана, на котором открыть окно станции (...)"; `window` names the window.
QString noDisplayLine(QStringView program, QStringView window, const QStringList& platforms,
                      const QString& x11Display);

} // namespace StationCommandLine
