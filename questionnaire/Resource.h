#pragma once

// The constant content of the questionnaire: questions, captions, labels and instructions,
// indexed as the step map numbers them. Texts are UTF-8 in the source; line breaks inside a
// caption are CR LF. The parts and their part-wide texts are in Parts.h.

#include "Parts.h"
#include "TextTable.h"

#include <array>

namespace Resource {

extern const TextList<Parts[0].firstStep, Parts[0].lastStep> Part1Questions;
extern const IndexedTable<Anchors, Parts[0].firstStep, Parts[0].lastStep> Part1Anchors;
extern const TextList<Parts[1].firstStep, Parts[1].lastStep> Part2Questions;
extern const IndexedTable<JobPair, Parts[2].firstStep, Parts[2].lastStep> JobPairs;
extern const TextList<Parts[3].firstStep, Parts[3].lastStep> Part4Questions;
extern const IndexedTable<Options3, Parts[3].firstStep, Parts[3].lastStep> Part4Options;
static_assert(std::tuple_size_v<decltype(Options3::option)> == Parts[3].points);

extern const std::array<const char*, 14> PersonalDataInstruction;
// The thank-you screen's lines, centred in the instruction box in bold blue at this size.
extern const std::array<const char*, 5> ThankYouLines;
inline constexpr int ThankYouPointSize = 24;

// Scales of the report: label (52 characters, right-aligned) and number of steps.
inline constexpr int ScaleCount = 7;
extern const std::array<const char*, ScaleCount> ScaleLabels;
inline constexpr std::array<int, ScaleCount> ScaleDivisors{5, 5, 5, 5, 6, 6, 3};

// The scale (0-based) that step n counts towards, or -1 (the examples, step 27, and steps
// outside 1..36).
int scaleOfStep(int step);

} // namespace Resource
