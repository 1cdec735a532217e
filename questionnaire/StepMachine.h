#pragma once

#include "ScreenModel.h"
#include "SurveyState.h"

namespace Resource {
struct Part;
}
class Clock;
class Pointer;
class RunReport;
class SoundPlayer;

// Walks one respondent through the questionnaire: opens the run, advances one step per
// Continue, stores the chosen points and closes the run with the report.
class StepMachine
{
public:
    StepMachine(SurveyState& state, ScreenModel& screen, RunReport& report, const Clock& clock,
                SoundPlayer& sound, Pointer& pointer);

    void Start(const QString& code, const QString& name);
    void Continue();
    void Choose();

    static const char* const StatusUseScale;
    static const char* const StatusNextQuestion;
    static const char* const StatusFinish;

private:
    // What a part shows at its first step: instruction, scale, captions, which boxes.
    void enterPart(const Resource::Part& part);
    void showStep(int n);
    void finish();

    SurveyState& m_state;
    ScreenModel& m_screen;
    RunReport& m_report;
    const Clock& m_clock;
    SoundPlayer& m_sound;
    Pointer& m_pointer;
};
