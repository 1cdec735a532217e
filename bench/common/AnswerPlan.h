#pragma once

// The answers the benches give in a whole run: a spread of points, each within the scale the
// item shows (7 points in parts 1 and 2, 5 in part 3, 3 in part 4).
namespace AnswerPlan {

inline constexpr int Items = 36;

inline int pointsAt(int item)
{
    return item <= 26 ? 7 : item <= 33 ? 5 : 3;
}

inline int pointFor(int item)
{
    return 1 + item * 3 % pointsAt(item);
}

} // namespace AnswerPlan
