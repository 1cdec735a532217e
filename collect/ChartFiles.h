#pragma once

#include "ScaleChart.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

// The chart as a PNG picture or a PDF page: painted through QPainter (on a QImage, on a
// QPdfWriter) by collect/chart, which links Qt's GUI library that this one does not. The
// program that writes them gives the painter at its start; without one, only SVG is written.
namespace ChartFiles {

enum class Kind
{
    Png,
    Pdf,
};

// The file's bytes, or none with the reason in `problem` (Russian).
using Painter = std::function<std::optional<QByteArray>(const ScaleChart&, Kind, QString& problem)>;

void setPainter(Painter painter);
const Painter& painter();

} // namespace ChartFiles
