#include "Station.h"

#include "ErrorBox.h"
#include "FieldText.h"
#include "ReportCode.h"
#include "ResultsFolder.h"
#include "TextTable.h"

namespace {

// Repeats in words the rules of isSafeReportCode, its limit of 64 included; a change to either
// needs the other.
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
    case StationEvent::Start:
        start();
        break;
    case StationEvent::Close:
        close();
        break;
    case StationEvent::SystemCommand:
        systemCommand(event.value);
        break;
    case StationEvent::Confirm:
        confirm();
        break;
    case StationEvent::Exit:
        requestClose();
        break;
    case StationEvent::AboutOk:
        aboutOk();
        break;
    case StationEvent::AboutClosed:
        aboutClosed();
        break;
    case StationEvent::AboutEscape:
        aboutEscape();
        break;
    case StationEvent::ContinueClicked:
        continueClicked();
        break;
    case StationEvent::PointClicked:
        pointClicked(event.value);
        break;
    case StationEvent::KeyPressed:
        keyPressed({static_cast<StationKey::Kind>(event.value), event.item});
        break;
    case StationEvent::UserOrCodeChanged:
        setUserOrCode(event.text);
        break;
    case StationEvent::PasswordOrNameChanged:
        setPasswordOrName(event.text);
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
    return m_taskbarHidden && m_state.signInPassed && m_screen.phase != ScreenPhase::Finished;
}

void Station::start()
{
    m_platform.sound.play(Sound::ID_START);
    m_platform.layouts.activate(KeyboardLayout::English);
    m_state.signInPassed = false;
    m_screen.front = FrontPanel::SignIn;
    m_platform.windowMenu.appendItem(QStringLiteral("О программе"), AboutCommand);
    m_screen.fullScreen = !m_platform.taskbar.hide();
    m_taskbarHidden = true;
}

void Station::close()
{
    // Reached from the close event and again when the application quits; the taskbar is given
    // back once.
    if (!m_taskbarHidden)
        return;
    m_taskbarHidden = false;
    m_platform.taskbar.show();
    m_platform.layouts.giveBack();
}

void Station::systemCommand(int command)
{
    if (command == AboutCommand)
        m_screen.aboutVisible = true;
}

bool Station::runUnderWay() const
{
    return m_screen.phase == ScreenPhase::Questionnaire || m_screen.phase == ScreenPhase::Finished;
}

void Station::confirm()
{
    // The sign-in's action belongs to the screens before a run: from the example to the
    // thank-you nothing starts another run (a second report header, a second journal).
    if (runUnderWay())
        return;
    SignInScreen& f = m_screen.signIn;
    if (m_state.signInPassed) {
        if (!f.userOrCode.isEmpty() && !f.passwordOrName.isEmpty()) {
            // The code names the report file: a code that cannot be one is refused here, before
            // the respondent answers a questionnaire whose report could not be saved under it.
            if (!isSafeReportCode(f.userOrCode)) {
                m_errors.showError(QString::fromUtf8(UnsafeCodeMessage));
                m_screen.requestFocus(FocusTarget::UserOrCode);
                return;
            }
            m_steps.start(f.userOrCode, f.passwordOrName);
            return;
        }
        m_screen.requestFocus(FocusTarget::PasswordOrName);
        return;
    }
    if (!m_credentials.matches(f.userOrCode, f.passwordOrName)) {
        // A damaged setting refuses everyone; the operator who sees the sign-in is told once
        // why, and how to repair it.
        if (m_credentials.isDamaged() && f.controlsShown && !m_damageShown) {
            m_damageShown = true;
            m_errors.showError(m_credentials.damageMessage());
        }
        f.passwordOrName.clear();
        m_screen.requestFocus(FocusTarget::PasswordOrName);
        return;
    }
    passSignIn();
}

void Station::passSignIn()
{
    SignInScreen& f = m_screen.signIn;
    m_state.signInPassed = true;
    f.passwordMasked = false;
    f.passwordOrName.clear();
    f.userOrCode.clear();
    f.notice.clear();
    m_screen.phase = ScreenPhase::Identification;
    m_screen.requestFocus(FocusTarget::UserOrCode);
    fieldEntered(FocusTarget::UserOrCode);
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
    if (m_state.signInPassed)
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
    // An empty text marks the message as told, so later calls return at the top.
    m_recovery = Notice{};
}

void Station::requestClose()
{
    m_screen.closeRequested = true;
}

void Station::aboutOk()
{
    m_screen.aboutVisible = false;
    // During a run the box only names the program: it goes, and the step stays as it was.
    if (runUnderWay())
        return;
    m_screen.signIn.controlsShown = true;
    confirm();
}

void Station::aboutClosed()
{
    m_screen.aboutVisible = false;
}

void Station::aboutEscape()
{
    // Before a run Esc leaves the box as it is; during one it closes the box as its close box
    // does, so that the respondent who opened it finds the way back by the keyboard too.
    if (runUnderWay())
        m_screen.aboutVisible = false;
}

void Station::continueClicked()
{
    const ButtonState& b = m_screen.survey.continueButton;
    if (b.enabled && b.visible)
        m_steps.advance(m_input);
}

void Station::pointClicked(int point)
{
    m_screen.survey.scale.press(point);
    m_steps.choose(m_input);
}

void Station::keyPressed(StationKey key)
{
    const KeyAction action = classifyKey(m_screen, key);
    switch (action.kind) {
    case KeyAction::EnterAction:
        confirm();
        break;
    case KeyAction::ExitAction:
        requestClose();
        break;
    case KeyAction::Digit:
        m_screen.survey.continueButton.enabled = true;
        pointClicked(action.digit);
        break;
    case KeyAction::Continue:
        m_steps.advance(m_input);
        break;
    case KeyAction::None:
        break;
    }
}

void Station::setUserOrCode(const QString& text)
{
    if (!FieldText::accepts(text))
        return;
    m_screen.signIn.userOrCode = text;
    clearNotice();
}

void Station::setPasswordOrName(const QString& text)
{
    if (!FieldText::accepts(text))
        return;
    m_screen.signIn.passwordOrName = text;
    clearNotice();
}

void Station::setPersonalChoice(int choice, int item)
{
    if (m_steps.setPersonalChoice(choice, item))
        clearNotice();
}

void Station::setPersonalText(int field, const QString& text)
{
    // The text is checked first, so the step machine is not handed one the fields cannot take.
    if (FieldText::accepts(text) && m_steps.setPersonalText(field, text))
        clearNotice();
}

void Station::fieldEntered(FocusTarget field)
{
    if (field != FocusTarget::UserOrCode && field != FocusTarget::PasswordOrName)
        return;
    const bool name =
        m_screen.phase == ScreenPhase::Identification && field == FocusTarget::PasswordOrName;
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
        m_screen.survey.statusLine.text = notice;
}

void Station::clearNotice()
{
    m_screen.signIn.notice.clear();
    StatusBarState& status = m_screen.survey.statusLine;
    // Only the personal-data step has fields; its prompt comes back.
    if (status.text == text(RefusedTextNotice))
        status.text = text(StepMachine::StatusFinish);
}
