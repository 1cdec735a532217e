// Program entry of the questionnaire station. The station takes no command-line arguments.

#include "FontSetup.h"
#include "HeapHousekeeping.h"
#include "QuitOnSignals.h"
#include "StationApplication.h"

#include <QApplication>

int main(int argc, char** argv)
{
    useOneHeapArena();
    QApplication app(argc, argv);
    // The application title also titles every error box.
    QApplication::setApplicationName(QStringLiteral("ORIN-ZK.Demo"));
    FontSetup::installFontSubstitutes();

    const QuitOnSignals quitOnSignals;
    StationApplication station{StationApplication::Paths{}};
    station.start();
    return app.exec();
}
