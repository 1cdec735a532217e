/*
 * Words an error as one line: quoted file, line number if positive, then message.
 */
#include "CollectedReport.h"
#include "CommandLine.h"

QString ReportError::text() const
{
    const QString name = CommandLine::quoted(file);
    if (line <= 0)
        return name + QStringLiteral(": ") + message;
    return QStringLiteral("%1: строка %2: %3").arg(name).arg(line).arg(message);
}
