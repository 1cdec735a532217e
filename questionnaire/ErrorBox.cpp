/*
 * Supplies the closing full stop; an empty message becomes just ".".
 */
#include "ErrorBox.h"

QString errorBoxText(const QString& message)
{
    if (message.endsWith(QLatin1Char('.')))
        return message;
    return message + QLatin1Char('.');
}
