#pragma once

// The survey and sign-in screens as plain fields. The step machine, the sign-in and the key
// handling set them; the main window renders them after every event and writes back what the
// user typed or chose. Element names are those of the main window's controls.

#include "AnswerScale.h"
#include "PersonalData.h"
#include "TextColour.h"

#include <QString>
#include <QStringList>

// Which screen the station is on; the numbers are those the station has always used.
enum class ScreenPhase : int
{
    SignIn = 0,
    Identification = 1,
    Questionnaire = 2,
    Finished = 4,
};

struct GroupBoxState
{
    QString caption;
    bool visible = true;
};

struct InstructionState
{
    QStringList lines;
    int pointSize = 0; // 0: the box's own font
    bool bold = false;
    TextColour colour = TextColour::Black;
    bool centred = false;
};

struct ButtonState
{
    bool enabled = false;
    bool visible = true;
};

struct StatusBarState
{
    QString text;
    bool visible = true;
};

struct PanelState
{
    bool visible = false;
    bool inFront = false;
};

// Everything on the survey panel, in the state the program starts with.
struct SurveyScreen
{
    SurveyScreen();

    GroupBoxState questionBox;
    QString questionText;
    InstructionState instructionText;
    bool jobABox = false; // visible
    bool jobBBox = false;
    QString jobAText;
    QString jobBText;
    GroupBoxState answerBox;
    AnswerScale scale;
    ButtonState continueButton;
    StatusBarState statusLine;
    PanelState personalPanel;
    // What personalPanel's radio groups and fields show (sexChoice ... positionField); the run's
    // record takes it at the finish.
    PersonalData personal;
    // Which of the three fields (PersonalTexts) the respondent has edited; one that is not still
    // holds its placeholder "Text", which the first edit replaces whole.
    std::array<bool, PersonalTexts.size()> personalEdited{};
};

// The sign-in panel: the same two fields serve the operator's sign-in and then the
// respondent's identification.
struct SignInScreen
{
    SignInScreen();

    bool controlsShown = false; // userBox, passwordBox, enterButton, exitButton
    QString userCaption;        // userBox
    QString passwordCaption;    // passwordBox
    QString userOrCode;
    QString passwordOrName;
    bool passwordMasked = true;
    // A line under the fields: what became of the last thing typed, when it was not taken.
    QString notice;
};

enum class FocusTarget
{
    None,
    Question,
    AnswerBox,
    UserOrCode,
    PasswordOrName,
};

// A request to move the keyboard focus. The serial grows with every request, so the view can
// tell a new request from one it has applied; a request on a hidden control waits until the
// control is shown.
struct FocusRequest
{
    FocusTarget target = FocusTarget::None;
    int serial = 0;
};

enum class FrontPanel
{
    SignIn,
    Survey,
};

struct ScreenModel
{
    ScreenPhase phase = ScreenPhase::SignIn;
    FrontPanel front = FrontPanel::Survey;
    SurveyScreen survey;
    SignInScreen signIn;
    FocusRequest focus;
    bool aboutVisible = false;
    bool closeRequested = false;
    // The main window covers the whole screen, over a desktop's panel that could not be hidden,
    // instead of being maximised beside it.
    bool fullScreen = false;

    void requestFocus(FocusTarget target)
    {
        focus.target = target;
        ++focus.serial;
    }
};
