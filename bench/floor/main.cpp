// The floor program on its own, for the start-up and memory figures.

#include "FloorWindow.h"
#include "FontSetup.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The station's fonts, as the station resolves them.
    FontSetup::installFontSubstitutes();
    FloorWindow window;
    window.showOnScreen();
    return app.exec();
}
