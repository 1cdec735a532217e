#pragma once

// The seven scales as the collector's summary and chart name and draw them.

#include <QString>

namespace Scales {

// The highest score scale k (0-based) can reach.
int maximum(int scale);
// The scale's label without its padding and range: "Отношение к работе".
QString name(int scale);
// Whether a higher score is the worse one: dissatisfaction with the conditions of work.
bool higherIsWorse(int scale);

} // namespace Scales
