/*
 * Prints one bench figure as a tab-separated line, its numbers at a fixed precision.
 */
#include "FigureRow.h"

#include <cstdio>

namespace {

std::string field(const std::optional<double>& value, const char* format)
{
    if (!value)
        return "-";
    char text[64];
    std::snprintf(text, sizeof text, format, *value);
    return text;
}

} // namespace

void FigureRow::print() const
{
    std::printf("FIGURE\t%s\t%s\t%s\t%s\t%s\t%s\n", name.c_str(), unit.c_str(),
                field(station, "%.3f").c_str(), field(floor, "%.3f").c_str(),
                field(maxRatio, "%.2f").c_str(), field(maxStation, "%.3f").c_str());
    // Flushed at once, so the line does not wait in the buffer when stdout is a pipe.
    std::fflush(stdout);
}
