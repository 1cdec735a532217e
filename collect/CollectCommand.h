#pragma once

#include <QStringList>

class QIODevice;

// orin-collect: reads the reports under the folders given and writes one table (and on request
// a summary and a chart). `arguments` starts with the program's name, as on a command line.
namespace CollectCommand {

enum ExitStatus : int
{
    AllRead = 0,
    SomeRefused = 1, // the table holds the rest
    Failed = 2,      // wrong options, a folder not found, an output that could not be written
};

int run(const QStringList& arguments, QIODevice& out, QIODevice& err);

} // namespace CollectCommand
