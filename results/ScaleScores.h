#pragma once

#include "RunRecord.h"

// Each scale's score is the plain mean of the answers of its group of steps.
ScaleScoreArray ComputeScaleScores(const AnswerArray& answers);
