#include "MaskedReport.h"

#include <QList>

QByteArray maskedReport(const QByteArray& report)
{
    QList<QByteArray> lines = report.split('\n');
    for (const int clockLine : {0, 3, 4, 5}) {
        if (clockLine < lines.size())
            lines[clockLine] = lines[clockLine].endsWith('\r') ? "#\r" : "#";
    }
    return lines.join('\n');
}
