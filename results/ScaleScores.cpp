#include "ScaleScores.h"

#include <limits>

ScaleScoreArray scaleScoresOf(const AnswerArray& answers)
{
    ScaleScoreArray scores{};
    for (int step = 1; step <= Resource::LastQuestionStep; ++step) {
        const int scale = Resource::scaleOfStep(step);
        if (scale >= 0)
            scores[static_cast<std::size_t>(scale)] += answers[static_cast<std::size_t>(step)];
    }
    for (std::size_t k = 0; k < scores.size(); ++k)
        scores[k] /= static_cast<double>(Resource::Scales[k].items());
    return scores;
}

ScaleScoreArray scoresOfAnsweredScales(const AnswerArray& answers)
{
    ScaleScoreArray scores = scaleScoresOf(answers);
    for (int step = 1; step <= Resource::LastQuestionStep; ++step) {
        const int scale = Resource::scaleOfStep(step);
        if (scale >= 0 && answers[static_cast<std::size_t>(step)] == 0)
            scores[static_cast<std::size_t>(scale)] = std::numeric_limits<double>::quiet_NaN();
    }
    return scores;
}
