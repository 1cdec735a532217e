// The taskbar guardian on Windows: it waits on the station's process handle, which is signalled
// the moment the process is gone, whatever ended it (Task Manager included). What is hidden
// comes through its standard input.

#include "HiddenPanels.h"
#include "Win32Calls.h"
#include "Win32SessionClaim.h"

#include <QProcess>

namespace TaskbarGuardian {

QStringList prepare(QProcess&, const HiddenPanels::Keeping& keeping)
{
    // The guardian inherits a handle of the station's process; it stays open in the station for
    // its whole run.
    return {keeping.recordPath, QString::number(Win32::inheritableHandleOfThisProcess())};
}

int run(const QStringList& arguments)
{
    const QString recordPath = arguments.value(1);
    HiddenPanels::Told told;
    char buffer[512];
    while (const std::size_t read = Win32::readStandardInput(buffer, sizeof buffer))
        told.add(buffer, static_cast<qsizetype>(read));
    if (told.hidden().empty())
        return 0;
    // The pipe also ends when the station closes it on its way out: the station itself is
    // waited for before the taskbar is shown.
    Win32::waitForProcessEnd(static_cast<std::uintptr_t>(arguments.value(2).toULongLong()));
    // The station's claim went with its process; a station started since may have it now.
    const auto claim = Win32SessionClaim::take(false);
    if (!claim)
        return 0; // that station has the record, and gives the taskbar back itself
    Win32::showHiddenTaskbar(Win32::findTaskbar());
    HiddenPanels::dropRecord(recordPath, told.line());
    return 0;
}

} // namespace TaskbarGuardian
