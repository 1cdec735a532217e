#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Whether the display a Qt platform plugin needs can be reached now, asked before the
// application object exists (Qt aborts the program when it cannot open its display).
namespace DisplayProbe {

// The plugin this build of Qt takes when nothing asks for another: "windows" or "xcb".
QString defaultPlatform();

// An X server for "xcb" (at `x11Display`, empty for DISPLAY), a Wayland compositor's socket for
// "wayland…". Platforms that need no display server (offscreen, minimal, vnc, Windows' own)
// count as reachable, and so does a plugin this layer does not know: Qt is left to judge it.
bool reachable(const QString& platform, const QString& x11Display);

// For a program about to open `window` with this command line: the one line to say when no
// platform Qt would try (StationCommandLine::platformCandidates) can reach its display.
std::optional<QString> missingDisplayLine(const QStringList& arguments, QStringView program,
                                          QStringView window);

} // namespace DisplayProbe
