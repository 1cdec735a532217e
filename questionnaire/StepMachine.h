#pragma once

#include "InputTime.h"
#include "RunEvent.h"
#include "ScreenModel.h"
#include "SurveyState.h"

#include <bitset>

namespace Resource {
struct Part;
}
class Clock;
class Pointer;
class RunReport;
class SoundPlayer;

// Walks one respondent through the questionnaire: opens the run, advances one step per
// Continue, stores the chosen points and the personal data and closes the run with the report.
// Everything the run's record takes in passes here, and each of it is told to the observer as
// it happens.
class StepMachine
{
public:
    // When a finished run's report is written: in the event that finishes the run, or once the
    // thank-you screen is shown (the program: writing waits for the disk, the screen need not).
    enum class Saving
    {
        AtOnce,
        AfterThankYou,
    };

    StepMachine(SurveyState& state, ScreenModel& screen, RunReport& report, const Clock& clock,
                SoundPlayer& sound, Pointer& pointer, RunObserver& observer,
                Saving saving = Saving::AtOnce);

    void start(const QString& code, const QString& name);
    // `input`: the key or click that continued or chose, and when it happened.
    void advance(const InputMoment& input = {});
    void choose(const InputMoment& input = {});
    // The step shown last whose first frame has not been seen on the display; -1 none.
    int onsetDue() const;
    // The first frame that shows `step` reached the display at `atNs` (the monotonic clock):
    // the item's onset. Later frames of the step, and a step of no run, change nothing.
    void presented(int step, qint64 atNs);
    // What the personal-data panel reports: choice of PersonalChoices, item its index or -1;
    // field of PersonalTexts. False, and nothing changed, for a choice, item or field that
    // does not exist.
    bool setPersonalChoice(int choice, int item);
    bool setPersonalText(int field, const QString& text);

    // A finished run whose report waits for saveReport(), with Saving::AfterThankYou.
    bool reportDue() const { return m_reportDue; }
    // Writes the due report and tells the observer the run is finished; nothing when none is due.
    void saveReport();

    static const char* const StatusUseScale;
    static const char* const StatusNextQuestion;
    static const char* const StatusFinish;

private:
    // What a part shows at its first step: instruction, scale, captions, which boxes.
    void enterPart(const Resource::Part& part);
    void showStep(int n);
    void finish();
    // Tells the observer, with the time since the run's start: of `atNs` (the monotonic clock)
    // where given, else the clock's reading now.
    void observe(RunEvent event, std::optional<qint64> atNs = std::nullopt);

    SurveyState& m_state;
    ScreenModel& m_screen;
    RunReport& m_report;
    const Clock& m_clock;
    SoundPlayer& m_sound;
    Pointer& m_pointer;
    RunObserver& m_observer;
    Saving m_saving;
    bool m_reportDue = false;
    // The steps of this run shown so far, and those of them whose onset was seen.
    std::bitset<Resource::FinishStep + 1> m_shown;
    std::bitset<Resource::FinishStep + 1> m_presented;
};
