#pragma once

#include "RunRecord.h"

// The state of the station behind its screen, one instance for the program's lifetime.
struct SurveyState
{
    bool signInPassed = false;
    qint32 step = 0;
    // The run under way, or the last one; a new run starts from an empty record.
    RunRecord run;
};
