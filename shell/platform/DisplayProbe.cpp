#include "DisplayProbe.h"

#include "StationCommandLine.h"

#include <QProcessEnvironment>
#include <algorithm>

#if defined(ORIN_WITH_X11)
#include "X11Connection.h"
#endif
#if defined(Q_OS_UNIX)
#include <QFile>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace {

#if defined(Q_OS_UNIX)
// The compositor's socket: WAYLAND_DISPLAY (default "wayland-0"), under XDG_RUNTIME_DIR unless
// it is a path itself. Connecting tells a live compositor from a socket left behind.
bool waylandReachable()
{
    const QString name = qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"));
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // A relative name cannot be resolved without the runtime folder; an absolute one does not need
    // it.
    if (!name.startsWith(QLatin1Char('/')) && runtime.isEmpty())
        return false;
    const QByteArray path = QFile::encodeName(
        name.startsWith(QLatin1Char('/')) ? name : runtime + QLatin1Char('/') + name);
    sockaddr_un address{};
    // The path must leave room for the closing zero, which the zeroed structure supplies. With the
    // 108 bytes of Linux, 107 characters pass and 108 are refused rather than cut short.
    if (path.size() >= static_cast<qsizetype>(sizeof address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    const bool connected =
        ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(socket);
    return connected;
}
#endif

} // namespace

namespace DisplayProbe {

QString defaultPlatform()
{
#if defined(Q_OS_WIN)
    return QStringLiteral("windows");
#else
    return QStringLiteral("xcb");
#endif
}

bool reachable(const QString& platform, const QString& x11Display)
{
    if (platform == QLatin1String("xcb")) {
#if defined(ORIN_WITH_X11)
        return X11Connection::open(x11Display) != nullptr;
#else
        Q_UNUSED(x11Display);
        return false;
#endif
    }
    if (platform.startsWith(QLatin1String("wayland"))) {
#if defined(Q_OS_UNIX)
        return waylandReachable();
#else
        return false;
#endif
    }
    return true;
}

std::optional<QString> missingDisplayLine(const QStringList& arguments, QStringView program,
                                          QStringView window)
{
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QStringList platforms =
        StationCommandLine::platformCandidates(arguments, environment, defaultPlatform());
    const QString x11Display = StationCommandLine::x11Display(arguments, environment);
    if (std::any_of(platforms.cbegin(), platforms.cend(),
                    [&](const QString& platform) { return reachable(platform, x11Display); }))
        return std::nullopt;
    return StationCommandLine::noDisplayLine(program, window, platforms, x11Display);
}

} // namespace DisplayProbe
