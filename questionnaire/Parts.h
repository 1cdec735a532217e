#pragma once

// The questionnaire's four parts: the steps each covers, the points of its scale and what the
// survey screen shows while it runs. The step machine enters a part from this table; whatever
// needs the points of a step (the report's reader, the benchmarks, the tests) reads them here.

#include "TextTable.h"

#include <array>
#include <span>

namespace Resource {

// Part-wide texts, in Resource.cpp. Instruction lines are broken by hand (at most 88 characters,
// for a fixed-pitch font); an empty line separates paragraphs.
extern const std::array<const char*, 14> Part1Instruction;
extern const std::array<const char*, 10> Part2Instruction;
extern const std::array<const char*, 14> Part3Instruction;
extern const std::array<const char*, 10> Part4Instruction;
extern const TextList<1, 7> SatisfactionLabels;
extern const TextList<1, 5> PreferenceLabels;

// What the items of a part show: a question, or two jobs to choose between.
enum class ItemKind
{
    Question,
    JobPair,
};

struct Part
{
    int firstStep;
    int lastStep;
    int points; // of its answer scale: 1 to `points`
    ItemKind items;
    // The questions box's caption. A part of job pairs hides the box and leaves its caption.
    const char* caption;
    // The answer box's caption; nullptr: none.
    const char* scaleCaption;
    std::span<const char* const> instruction;
    // The captions of points 1 to `points`, the same on every step of the part; empty where each
    // step brings its own.
    std::span<const char* const> labels;

    constexpr bool contains(int step) const { return firstStep <= step && step <= lastStep; }
};

inline constexpr std::array<Part, 4> Parts{{
    {
        .firstStep = 0,
        .lastStep = 20,
        .points = 7,
        .items = ItemKind::Question,
        .caption = "Часть 1. Содержание работы",
        .scaleCaption = "Шкала оценок",
        .instruction = Part1Instruction,
        .labels = {},
    },
    {
        .firstStep = 21,
        .lastStep = 26,
        .points = 7,
        .items = ItemKind::Question,
        .caption = "Часть 2. Насколько Вы удовлетворены следующими аспектами вашей работы?",
        .scaleCaption = "Шкала оценок",
        .instruction = Part2Instruction,
        .labels = SatisfactionLabels.items,
    },
    {
        .firstStep = 27,
        .lastStep = 33,
        .points = 5,
        .items = ItemKind::JobPair,
        .caption = nullptr,
        .scaleCaption = nullptr,
        .instruction = Part3Instruction,
        .labels = PreferenceLabels.items,
    },
    {
        .firstStep = 34,
        .lastStep = 36,
        .points = 3,
        .items = ItemKind::Question,
        .caption = "Часть 4. Ваше отношение к работе",
        .scaleCaption = nullptr,
        .instruction = Part4Instruction,
        .labels = {},
    },
}};

// The parts follow one another from step 0 without a gap, and a part's labels name each of its
// points.
constexpr bool partsFitTogether()
{
    int next = 0;
    for (const Part& part : Parts) {
        if (part.firstStep != next || part.lastStep < part.firstStep || part.points < 1 ||
            !(part.labels.empty() || static_cast<int>(part.labels.size()) == part.points))
            return false;
        next = part.lastStep + 1;
    }
    return true;
}
static_assert(partsFitTogether());

// Steps of one run: 0 and 27 are worked examples (the first items of parts 1 and 3), then the
// personal data and the finish.
inline constexpr int FirstStep = Parts.front().firstStep;
inline constexpr int LastQuestionStep = Parts.back().lastStep;
inline constexpr int PersonalDataStep = LastQuestionStep + 1;
inline constexpr int FinishStep = PersonalDataStep + 1;

// The caption of the questions box over part 1's worked example, before the part's own.
inline constexpr const char* ExampleCaption = "Пример вопроса:";

// The part that step n belongs to; nullptr for the personal data, the finish and steps outside.
constexpr const Part* partOfStep(int step)
{
    for (const Part& part : Parts) {
        if (part.contains(step))
            return &part;
    }
    return nullptr;
}

// A part's number as the respondent reads it: 1 to 4.
constexpr int partNumber(const Part& part)
{
    return static_cast<int>(&part - Parts.data()) + 1;
}

// The highest point of step n's scale (7, 5 or 3); 0 where no scale is answered.
constexpr int pointsOfStep(int step)
{
    const Part* part = partOfStep(step);
    return part ? part->points : 0;
}

} // namespace Resource
