#pragma once

#include "ChartFiles.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The chart as PNG or PDF, painted by drawScaleChart onto a QPainter. Needs a QGuiApplication
// (the fonts); orin-collect makes an offscreen one.
namespace ChartPainter {

std::optional<QByteArray> paint(const ScaleChart& chart, ChartFiles::Kind kind, QString& problem);

// Gives the collect library this painter for --chart-png and --chart-pdf.
void install();

} // namespace ChartPainter
