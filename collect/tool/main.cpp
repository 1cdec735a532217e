#include "ChartPainter.h"
#include "CollectCommand.h"
#include "Console.h"

#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// The chart's PNG and PDF are painted with fonts, which need a GUI application; every other run
// starts as a plain one.
bool paintsChart(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        for (const char* option : {"--chart-png", "--chart-pdf"}) {
            if (std::strncmp(argv[i], option, std::strlen(option)) == 0)
                return true;
        }
    }
    return false;
}

// The offscreen platform's note that it has no runtime folder is no news for the researcher.
void quietOffscreen(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (!message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")))
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    if (type == QtFatalMsg)
        std::abort();
}

} // namespace

int main(int argc, char* argv[])
{
    std::unique_ptr<QCoreApplication> app;
    if (paintsChart(argc, argv)) {
        // It never shows a window: on Linux it needs no display either (Windows' own platform
        // needs none).
#ifndef Q_OS_WIN
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(&quietOffscreen);
#endif
        app = std::make_unique<QGuiApplication>(argc, argv);
        ChartPainter::install();
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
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
