#include "ChartFiles.h"

namespace ChartFiles {

namespace {

Painter& installed()
{
    static Painter p;
    return p;
}

} // namespace

void setPainter(Painter painter)
{
    installed() = std::move(painter);
}

const Painter& painter()
{
    return installed();
}

} // namespace ChartFiles
