#pragma once

// The seven scales, each described once: its name, the column of its score in the researcher's
// table, and its items. The scores, the report's score lines, the times file's scale column and
// the researcher's columns, codebook, summary and chart all read this table.

#include "Parts.h"

#include <array>

namespace Resource {

struct Scale
{
    // As the report, the summary and the chart name it (UTF-8).
    const char* name;
    // The column of its score in the researcher's table.
    const char* column;
    // Its items: the steps from `firstStep` to `lastStep`, all in one part; its score is their
    // mean.
    int firstStep;
    int lastStep;

    constexpr int items() const { return lastStep - firstStep + 1; }
    // The highest score it can reach: the top point of its part.
    constexpr int top() const { return pointsOfStep(firstStep); }
    constexpr bool contains(int step) const { return firstStep <= step && step <= lastStep; }
};

inline constexpr std::array<Scale, 7> Scales{{
    {"Мотивационный потенциальный балл", "score1_motivating_potential", 1, 5},
    {"Уровень активации работой", "score2_activation", 6, 10},
    {"Показатель воздействия на работу", "score3_impact", 11, 15},
    {"Степень владения работой", "score4_ownership", 16, 20},
    {"Неудовлетворенность условиями работы", "score5_dissatisfaction", 21, 26},
    {"Оценка потребности роста", "score6_growth_need", 28, 33},
    {"Отношение к работе", "score7_attitude", 34, 36},
}};

inline constexpr int ScaleCount = static_cast<int>(Scales.size());

// Every slot is filled (a name, a column, items), each scale's items lie in one part and are no
// worked example, and the scales follow one another without sharing an item.
constexpr bool scalesFitTogether()
{
    int previousLast = 0;
    for (const Scale& scale : Scales) {
        if (!scale.name || !*scale.name || !scale.column || !*scale.column)
            return false;
        const Part* part = partOfStep(scale.firstStep);
        if (!part || part != partOfStep(scale.lastStep) || scale.firstStep <= previousLast ||
            scale.lastStep < scale.firstStep)
            return false;
        // The first step of parts 1 and 3 is their worked example.
        if (part->firstStep == scale.firstStep && (part == &Parts[0] || part == &Parts[2]))
            return false;
        previousLast = scale.lastStep;
    }
    return true;
}
static_assert(scalesFitTogether());

// The scale (0-based) that step n counts towards, or -1 (the examples, step 27, and steps
// outside 1..36).
constexpr int scaleOfStep(int step)
{
    for (int k = 0; k < ScaleCount; ++k) {
        if (Scales[static_cast<std::size_t>(k)].contains(step))
            return k;
    }
    return -1;
}

} // namespace Resource
