#pragma once

// The constant content of the questionnaire: questions, captions, labels and instructions,
// indexed as the step map numbers them. Texts are UTF-8 in the source; line breaks inside a
// caption are CR LF. The parts and their part-wide texts are in Parts.h.

#include "Parts.h"
#include "ScaleTable.h"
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

// The report's label of each scale: its name right-aligned under the others, then its range
// "(min 1 - max 7)"; made from the scales' table.
extern const std::array<const char*, ScaleCount> ScaleLabels;

} // namespace Resource
