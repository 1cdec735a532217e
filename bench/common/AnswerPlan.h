#pragma once

#include "Parts.h"

// The answers the benches give in a whole run: a spread of points, each within the scale of its
// item's part.
namespace AnswerPlan {

inline constexpr int Items = Resource::LastQuestionStep;

inline int pointFor(int item)
{
    return 1 + item * 3 % Resource::pointsOfStep(item);
}

} // namespace AnswerPlan
