#include "CollectedReport.h"
#include "CommandLine.h"

QString ReportError::text() const
{
    const QString name = CommandLine::quotedPath(file);
    if (line <= 0)
        return name + QStringLiteral(": ") + message;
    return QStringLiteral("%1: строка %2: %3").arg(name).arg(line).arg(message);
}
