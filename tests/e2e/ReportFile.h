#pragma once

#include <QString>
#include <QStringList>

// A report file as the researcher receives it: Windows-1251 text whose every line, the last one
// included, ends with CR LF. The decoding is the C library's, not the station's own.
struct ReportFile
{
    QStringList lines;
    // Empty when the file is well formed.
    QString problem;

    static ReportFile read(const QString& path);
};
