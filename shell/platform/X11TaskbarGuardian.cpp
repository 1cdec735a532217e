// The taskbar guardian on an X desktop (Linux and other POSIX systems): told through a pipe on
// its standard input, which reaches its end the moment the station's process is gone, whatever
// ended it (the kernel closes the station's end, even after kill -9).

#include "HiddenPanels.h"
#include "X11Connection.h"
#include "X11KeyboardLayouts.h"
#include "X11SessionClaim.h"
#include "X11Taskbar.h"

#include <QProcess>
#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace TaskbarGuardian {

QStringList prepare(QProcess& process, const HiddenPanels::Keeping& keeping)
{
    // A session of its own: Ctrl+C in the terminal of `make run`, or a hang-up of that terminal,
    // reaches the station's process group, not the guardian.
    process.setChildProcessModifier([] { ::setsid(); });
    return {keeping.recordPath, keeping.displayName, keeping.claimHolder};
}

int run(const QStringList& arguments)
{
    const QString recordPath = arguments.value(1);
    const QString displayName = arguments.value(2);
    // Stray signals of the station's terminal are not the station's end.
    std::signal(SIGINT, SIG_IGN);
    std::signal(SIGHUP, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);

    HiddenPanels::Told told;
    char buffer[512];
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break; // the station is gone, or closed its end on the way out
        told.add(buffer, n);
    }
    const std::vector<unsigned long> hidden = told.hidden();
    const auto keyboard = X11KeyboardLayouts::Found::fromWord(told.keyboard());
    if (hidden.empty() && !keyboard)
        return 0;
    // The station's claim goes with its connection, a moment after its process.
    const auto claim = X11SessionClaim::take(displayName, arguments.value(3));
    if (!claim)
        return 0; // another station runs on the display now, and has the record
    if (const auto connection = X11Connection::open(displayName)) {
        X11Taskbar::mapDocks(connection->display(), hidden);
        if (keyboard)
            X11KeyboardLayouts::restore(connection->display(), *keyboard);
    }
    HiddenPanels::dropRecord(recordPath, told.line());
    return 0;
}

} // namespace TaskbarGuardian
