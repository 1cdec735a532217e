#pragma once

#include "RunRecord.h"

// Each scale's score is the plain mean of the answers of its group of steps.
ScaleScoreArray scaleScoresOf(const AnswerArray& answers);

// The same for the scales whose items are all answered (not 0); NaN for the others.
ScaleScoreArray scoresOfAnsweredScales(const AnswerArray& answers);
