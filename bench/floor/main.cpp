// The floor program on its own, for the start-up and memory figures.

#include "FloorWindow.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    FloorWindow window;
    window.showOnScreen();
    return app.exec();
}
