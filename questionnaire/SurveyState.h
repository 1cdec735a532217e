#pragma once

#include "Resource.h"

#include <QStringList>
#include <QTime>
#include <array>

// The state of the respondent's run, one instance for the program's lifetime.
struct SurveyState
{
    bool SignInPassed = false;
    qint32 StepNo = 0;
    // Slot n holds the chosen point of step n (1..36); slot 0 is unused. 0: not answered.
    std::array<qint32, Resource::LastQuestionStep + 1> Answers{};
    QTime StartTime;
    // Monotonic clock reading taken with StartTime; the duration is measured from it so that
    // midnight or a change of the wall clock cannot make it wrong.
    qint64 StartTicksMs = 0;
    std::array<double, Resource::ScaleCount> ScaleScores{};
    QStringList ReportLines;
};
