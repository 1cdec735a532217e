#pragma once

#include "KeyHandling.h"
#include "OperatorCredentials.h"
#include "Platform.h"
#include "ScreenModel.h"
#include "StationEvent.h"
#include "StepMachine.h"
#include "SurveyState.h"

class ErrorBox;
class ResultsFolder;

// The station's logic behind the main window: start-up and close, the sign-in and
// identification screen, the About box's OK, the keys, the answer buttons and the personal
// data. Every event comes in through handle(), which calls the handler of its kind; the window
// renders the screen model afterwards.
class Station
{
public:
    // `results`: tried when the operator has signed in; may be null.
    Station(ScreenModel& screen, SurveyState& state, StepMachine& steps, const Platform& platform,
            const OperatorCredentials& credentials, ErrorBox& errors,
            ResultsFolder* results = nullptr);

    void handle(const StationEvent& event);

    void start();
    void close();
    void systemCommand(int command);

    void confirm(); // the Enter action of the sign-in screen
    void requestClose();
    void aboutOk();
    void aboutClosed(); // the About box's close box: hidden, without the OK action
    void aboutEscape();
    void continueClicked();
    void pointClicked(int point);
    void keyPressed(StationKey key);

    // What the user typed or chose, written back by the view.
    void setUserOrCode(const QString& text);
    void setPasswordOrName(const QString& text);
    // choice: of PersonalChoices, item: its index or -1; field: of PersonalTexts.
    void setPersonalChoice(int choice, int item);
    void setPersonalText(int field, const QString& text);
    // The keyboard layout follows the field entered: the respondent's name is typed in
    // Russian; the operator's name and password and the respondent's code (which names the
    // report file, and must match a search for it) in English.
    void fieldEntered(FocusTarget field);
    // A key or a paste that a field refused (FieldText::accepts): it was not typed.
    void fieldTextRefused();
    // What became of the interrupted runs found at start-up: the operator is told once the
    // sign-in has passed, in front of no respondent.
    void interruptedRunsRecovered(const QString& message, bool somethingLost);

    static const char* const RefusedTextNotice;

    // Whether the window keeps itself in front: while a run goes on, from the sign-in passed to
    // the thank-you screen, so that nothing of the desktop hides the run from the respondent.
    // Before and after it, the operator's desktop is not fought.
    bool guardsTheRun() const;

private:
    // From the example to the thank-you screen.
    bool runUnderWay() const;
    void dispatch(const StationEvent& event);
    void passSignIn();
    void clearNotice();
    void tellRecovery();

    ScreenModel& m_screen;
    SurveyState& m_state;
    StepMachine& m_steps;
    Platform m_platform;
    const OperatorCredentials& m_credentials;
    ErrorBox& m_errors;
    ResultsFolder* m_results;
    bool m_taskbarHidden = false;
    bool m_guarding = false;    // as the platform was last told
    bool m_damageShown = false; // the damaged operator setting has been reported
    struct Notice
    {
        QString text;
        bool error = false;
    };
    Notice m_recovery;   // until it is told
    InputMoment m_input; // of the event being handled
};
