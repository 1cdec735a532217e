#include "Station.h"

#include "ErrorBox.h"
#include "FieldText.h"
#include "ReportCode.h"
#include "ResultsFolder.h"
#include "TextTable.h"

namespace {

const char* const UnsafeCodeMessage =
    "Этот код нельзя использовать как имя файла отчёта. Код не должен содержать знаков "
    "/ \\ : * ? \" < > |, совпадать с именем устройства (CON, PRN, AUX, NUL, CONIN$, CONOUT$, "
    "COM1, LPT1 и т. п.) и быть длиннее 64 знаков. Исправьте код";

} // namespace

const char* const Station::RefusedTextNotice =
    "Знак не введён: такой знак нельзя записать в файл отчёта";

Station::Station(ScreenModel& screen, SurveyState& state, StepMachine& steps,
                 const Platform& platform, const OperatorCredentials& credentials, ErrorBox& errors,
                 ResultsFolder* results)
    : m_screen(screen), m_state(state), m_steps(steps), m_platform(platform),
      m_credentials(credentials), m_errors(errors), m_results(results)
{
}

void Station::handle(const StationEvent& event)
{
    // What a key or a click chooses or continues is timed by the input, not by its handling.
    m_input = InputMoment{event.at, event.input};
    dispatch(event);
    m_input = InputMoment{};
}

void Station::dispatch(const StationEvent& event)
{
    switch (event.kind) {
    case StationEvent::FormCreate:
        FormCreate();
        break;
    case StationEvent::FormClose:
        FormClose();
        break;
    case StationEvent::SystemCommand:
        SystemCommand(event.value);
        break;
    case StationEvent::BtnEnterClick:
        BtnEnterClick();
        break;
    case StationEvent::BtnExitClick:
        BtnExitClick();
        break;
    case StationEvent::OKButtonClick:
        OKButtonClick();
        break;
    case StationEvent::AboutBoxClose:
        AboutBoxClose();
        break;
    case StationEvent::AboutBoxEscape:
        AboutBoxEscape();
        break;
    case StationEvent::bbContinueClick:
        bbContinueClick();
        break;
    case StationEvent::sbAnswerSelectClick:
        sbAnswerSelectClick(event.value);
        break;
    case StationEvent::FormKeyDown:
        FormKeyDown({static_cast<StationKey::Kind>(event.value), event.item});
        break;
    case StationEvent::EditUserChanged:
        setEditUser(event.text);
        break;
    case StationEvent::EditPasswordChanged:
        setEditPassword(event.text);
        break;
    case StationEvent::PersonalChoiceMade:
        setPersonalChoice(event.value, event.item);
        break;
    case StationEvent::PersonalTextChanged:
        setPersonalText(event.value, event.text);
        break;
    case StationEvent::FieldTextRefused:
        fieldTextRefused();
        break;
    case StationEvent::InterruptedRunsRecovered:
        interruptedRunsRecovered(event.text, event.value != 0);
        break;
    case StationEvent::FramePresented:
        if (event.at)
            m_steps.presented(event.value, *event.at);
        break;
    case StationEvent::FieldEntered:
        fieldEntered(static_cast<FocusTarget>(event.value));
        break;
    }
    if (guardsTheRun() != m_guarding) {
        m_guarding = !m_guarding;
        m_platform.windowGuard.keepInFront(m_guarding);
    }
}

bool Station::guardsTheRun() const
{
    return m_taskbarHidden && m_state.SignInPassed && m_screen.phase != ScreenPhase::Finished;
}

void Station::FormCreate()
{
    m_platform.sound.play(Sound::ID_START);
    m_platform.layouts.activate(KeyboardLayout::English);
    m_state.SignInPassed = false;
    m_screen.front = FrontPanel::PaPassword;
    m_platform.windowMenu.appendItem(QStringLiteral("О программе"), AboutCommand);
    m_screen.fullScreen = !m_platform.taskbar.hide();
    m_taskbarHidden = true;
}

void Station::FormClose()
{
    // Reached from the close event and again when the application quits; the taskbar is given
    // back once.
    if (!m_taskbarHidden)
        return;
    m_taskbarHidden = false;
    m_platform.taskbar.show();
    m_platform.layouts.giveBack();
}

void Station::SystemCommand(int command)
{
    if (command == AboutCommand)
        m_screen.aboutVisible = true;
}

bool Station::runUnderWay() const
{
    return m_screen.phase == ScreenPhase::Questionnaire || m_screen.phase == ScreenPhase::Finished;
}

void Station::BtnEnterClick()
{
    // The sign-in's action belongs to the screens before a run: from the example to the
    // thank-you nothing starts another run (a second report header, a second journal).
    if (runUnderWay())
        return;
    SignInScreen& f = m_screen.signIn;
    if (m_state.SignInPassed) {
        if (!f.EditUser.isEmpty() && !f.EditPassword.isEmpty()) {
            // The code names the report file: a code that cannot be one is refused here, before
            // the respondent answers a questionnaire whose report could not be saved under it.
            if (!isSafeReportCode(f.EditUser)) {
                m_errors.showError(QString::fromUtf8(UnsafeCodeMessage));
                m_screen.requestFocus(FocusTarget::EditUser);
                return;
            }
            m_steps.Start(f.EditUser, f.EditPassword);
            return;
        }
        m_screen.requestFocus(FocusTarget::EditPassword);
        return;
    }
    if (!m_credentials.matches(f.EditUser, f.EditPassword)) {
        // A damaged setting refuses everyone; the operator who sees the sign-in is told once
        // why, and how to repair it.
        if (m_credentials.isDamaged() && f.controlsShown && !m_damageShown) {
            m_damageShown = true;
            m_errors.showError(m_credentials.damageMessage());
        }
        f.EditPassword.clear();
        m_screen.requestFocus(FocusTarget::EditPassword);
        return;
    }
    passSignIn();
}

void Station::passSignIn()
{
    SignInScreen& f = m_screen.signIn;
    m_state.SignInPassed = true;
    f.passwordMasked = false;
    f.EditPassword.clear();
    f.EditUser.clear();
    f.notice.clear();
    m_screen.phase = ScreenPhase::Identification;
    m_screen.requestFocus(FocusTarget::EditUser);
    fieldEntered(FocusTarget::EditUser);
    f.userCaption = QStringLiteral("Введите код обследуемого");
    f.passwordCaption = QStringLiteral("Введите Фамилию И.О. обследуемого");
    // The operator is still at the station: whatever keeps the reports from their folder is
    // told now, not over a respondent's screen.
    if (m_results) {
        const QString problem = m_results->prepare();
        if (!problem.isEmpty())
            m_errors.showError(problem);
    }
    tellRecovery();
}

void Station::interruptedRunsRecovered(const QString& message, bool somethingLost)
{
    m_recovery = Notice{message, somethingLost};
    if (m_state.SignInPassed)
        tellRecovery();
}

void Station::tellRecovery()
{
    if (m_recovery.text.isEmpty())
        return;
    if (m_recovery.error)
        m_errors.showError(m_recovery.text);
    else
        m_errors.showInformation(m_recovery.text);
    m_recovery = Notice{};
}

void Station::BtnExitClick()
{
    m_screen.closeRequested = true;
}

void Station::OKButtonClick()
{
    m_screen.aboutVisible = false;
    // During a run the box only names the program: it goes, and the step stays as it was.
    if (runUnderWay())
        return;
    m_screen.signIn.controlsShown = true;
    BtnEnterClick();
}

void Station::AboutBoxClose()
{
    m_screen.aboutVisible = false;
}

void Station::AboutBoxEscape()
{
    // Before a run Esc leaves the box as it is; during one it closes the box as its close box
    // does, so that the respondent who opened it finds the way back by the keyboard too.
    if (runUnderWay())
        m_screen.aboutVisible = false;
}

void Station::bbContinueClick()
{
    const ButtonState& b = m_screen.survey.bbContinue;
    if (b.enabled && b.visible)
        m_steps.Continue(m_input);
}

void Station::sbAnswerSelectClick(int point)
{
    m_screen.survey.scale.PressButton(point);
    m_steps.Choose(m_input);
}

void Station::FormKeyDown(StationKey key)
{
    const KeyAction action = classifyKey(m_screen, key);
    switch (action.kind) {
    case KeyAction::EnterAction:
        BtnEnterClick();
        break;
    case KeyAction::ExitAction:
        BtnExitClick();
        break;
    case KeyAction::Digit:
        m_screen.survey.bbContinue.enabled = true;
        sbAnswerSelectClick(action.digit);
        break;
    case KeyAction::Continue:
        m_steps.Continue(m_input);
        break;
    case KeyAction::None:
        break;
    }
}

void Station::setEditUser(const QString& text)
{
    if (!FieldText::accepts(text))
        return;
    m_screen.signIn.EditUser = text;
    clearNotice();
}

void Station::setEditPassword(const QString& text)
{
    if (!FieldText::accepts(text))
        return;
    m_screen.signIn.EditPassword = text;
    clearNotice();
}

void Station::setPersonalChoice(int choice, int item)
{
    if (m_steps.setPersonalChoice(choice, item))
        clearNotice();
}

void Station::setPersonalText(int field, const QString& text)
{
    if (FieldText::accepts(text) && m_steps.setPersonalText(field, text))
        clearNotice();
}

void Station::fieldEntered(FocusTarget field)
{
    if (field != FocusTarget::EditUser && field != FocusTarget::EditPassword)
        return;
    const bool name =
        m_screen.phase == ScreenPhase::Identification && field == FocusTarget::EditPassword;
    m_platform.layouts.activate(name ? KeyboardLayout::Russian : KeyboardLayout::English);
}

void Station::fieldTextRefused()
{
    // Heard and seen where it happened: in the status line of the survey screen, or under the
    // sign-in fields.
    m_platform.sound.play(Sound::Beep);
    const QString notice = text(RefusedTextNotice);
    if (m_screen.phase == ScreenPhase::SignIn || m_screen.phase == ScreenPhase::Identification)
        m_screen.signIn.notice = notice;
    else
        m_screen.survey.sbShotInstr.text = notice;
}

void Station::clearNotice()
{
    m_screen.signIn.notice.clear();
    StatusBarState& status = m_screen.survey.sbShotInstr;
    // Only the personal-data step has fields; its prompt comes back.
    if (status.text == text(RefusedTextNotice))
        status.text = text(StepMachine::StatusFinish);
}
