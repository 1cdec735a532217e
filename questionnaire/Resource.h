#pragma once

// The constant content of the questionnaire: questions, captions, labels and instructions,
// indexed as the step map numbers them. Texts are UTF-8 in the source; line breaks inside a
// caption are CR LF.

#include "TextTable.h"

#include <array>

namespace Resource {

// Steps of one run: 0 and 27 are worked examples, 37 the personal data, 38 the finish.
inline constexpr int FirstStep = 0;
inline constexpr int LastQuestionStep = 36;
inline constexpr int PersonalDataStep = 37;
inline constexpr int FinishStep = 38;
inline constexpr int Part2FirstStep = 21;
inline constexpr int Part3FirstStep = 27;
inline constexpr int Part4FirstStep = 34;

extern const TextList<0, 20> Part1Questions;
extern const IndexedTable<Anchors, 0, 20> Part1Anchors;
extern const TextList<21, 26> Part2Questions;
extern const TextList<1, 7> SatisfactionLabels;
extern const IndexedTable<JobPair, 27, 33> JobPairs;
extern const TextList<1, 5> PreferenceLabels;
extern const TextList<34, 36> Part4Questions;
extern const IndexedTable<Options3, 34, 36> Part4Options;

// Instruction texts as hand-broken lines (at most 88 characters, for a fixed-pitch font);
// an empty line separates paragraphs.
extern const std::array<const char*, 10> Part2Instruction;
extern const std::array<const char*, 14> Part3Instruction;
extern const std::array<const char*, 10> Part4Instruction;
extern const std::array<const char*, 14> PersonalDataInstruction;

// Scales of the report: label (52 characters, right-aligned) and number of steps.
inline constexpr int ScaleCount = 7;
extern const std::array<const char*, ScaleCount> ScaleLabels;
inline constexpr std::array<int, ScaleCount> ScaleDivisors{5, 5, 5, 5, 6, 6, 3};

// The scale (0-based) that step n counts towards, or -1 (the examples, step 27, and steps
// outside 1..36).
int scaleOfStep(int step);

} // namespace Resource
