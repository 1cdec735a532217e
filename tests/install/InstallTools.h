#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The outside tools the install tests judge the tree with.
struct ToolRun
{
    int exitCode = -1; // -1 when the tool crashed or did not end in time
    QByteArray out;
    QByteArray err;
};

ToolRun runTool(const QString& program, const QStringList& arguments, int timeoutMs = 120000);
bool isInstalled(const char* tool);

// A file's permission bits as four octal digits ("0755"), or "missing".
QString modeOf(const QString& path);
