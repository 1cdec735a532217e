#include "CollectedReport.h"

QString ReportError::text() const
{
    if (line <= 0)
        return file + QStringLiteral(": ") + message;
    return QStringLiteral("%1: строка %2: %3").arg(file).arg(line).arg(message);
}
