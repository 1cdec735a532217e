#pragma once

#include "Resource.h"

#include <array>

using ScaleScoreArray = std::array<double, Resource::ScaleCount>;
using AnswerArray = std::array<qint32, Resource::LastQuestionStep + 1>;

// Each scale's score is the plain mean of the answers of its group of steps.
ScaleScoreArray ComputeScaleScores(const AnswerArray& answers);
