#include "CollectCommand.h"
#include "Console.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // The table's bytes go out as they are, and messages are UTF-8.
    Console::useUtf8();
    QFile out;
    QFile err;
    if (!out.open(stdout, QIODevice::WriteOnly) || !err.open(stderr, QIODevice::WriteOnly))
        return CollectCommand::Failed;
    const int status = CollectCommand::run(QCoreApplication::arguments(), out, err);
    out.flush();
    err.flush();
    return status;
}
