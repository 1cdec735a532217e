#include "ORINmotivUnit.h"

#include "AnswerScaleView.h"
#include "FocusMark.h"
#include "FontSetup.h"
#include "KeyMapping.h"
#include "ResourcePaths.h"
#include "SignInPanel.h"
#include "Station.h"
#include "SurveyPanel.h"
#include "TextBox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace {

constexpr int WarmUpDelayMs = 500;

} // namespace

TForm1::TForm1(ScreenModel& model, QWidget* parent) : QWidget(parent), m_model(model)
{
    FontSetup::installFontSubstitutes();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("ORIN.ZK - Отношение к деятельности"));
    setWindowIcon(QIcon(QString::fromLatin1(ResourcePaths::ProgramIcon)));
    setFont(FontSetup::pixelFont(FontSetup::MsSansSerif, 11));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Button));
    setPalette(colours);
    resize(1024, 749);

    // paTest first: its question text leads the tab order.
    m_survey = new SurveyPanel(this, m_model.survey.personal);
    m_signIn = new SignInPanel(this);
    m_focusMark = new FocusMark(this);

    connect(m_survey, &SurveyPanel::continueClicked, this, &TForm1::bbContinueClick);
    connect(m_survey, &SurveyPanel::pointClicked, this, &TForm1::sbAnswerSelectClick);
    connect(m_survey, &SurveyPanel::personalDataEdited, this, &TForm1::personalDataEdited);
    connect(m_survey, &SurveyPanel::textRefused, this, &TForm1::fieldTextRefused);
    connect(m_signIn, &SignInPanel::textRefused, this, &TForm1::fieldTextRefused);
    connect(m_signIn, &SignInPanel::enterClicked, this, &TForm1::BtnEnterClick);
    connect(m_signIn, &SignInPanel::exitClicked, this, &TForm1::BtnExitClick);
    connect(m_signIn, &SignInPanel::userEdited, this, &TForm1::editUser);
    connect(m_signIn, &SignInPanel::passwordEdited, this, &TForm1::editPassword);

    qApp->installEventFilter(this);
    render();
}

TForm1::~TForm1()
{
    qApp->removeEventFilter(this);
}

void TForm1::setStation(Station* station)
{
    m_station = station;
}

AnswerScaleView& TForm1::answerScale() const
{
    return m_survey->scale();
}

void TForm1::FormCreate()
{
    forward(&Station::FormCreate);
}

void TForm1::systemCommand(int command)
{
    forward(&Station::SystemCommand, command);
}

void TForm1::bbContinueClick()
{
    forward(&Station::bbContinueClick);
}

void TForm1::sbAnswerSelectClick(int point)
{
    forward(&Station::sbAnswerSelectClick, point);
}

void TForm1::BtnEnterClick()
{
    forward(&Station::BtnEnterClick);
}

void TForm1::BtnExitClick()
{
    forward(&Station::BtnExitClick);
}

void TForm1::editUser(const QString& text)
{
    forward(&Station::setEditUser, text);
}

void TForm1::editPassword(const QString& text)
{
    forward(&Station::setEditPassword, text);
}

void TForm1::personalDataEdited()
{
    forward(&Station::personalDataEdited);
}

void TForm1::fieldTextRefused()
{
    forward(&Station::fieldTextRefused);
}

bool TForm1::isFirstKeyReceiver(QObject* watched) const
{
    // A key is delivered first to the window's focus widget (the window itself when nothing
    // has the focus) and then handed up to its parents; only the first delivery counts. Keys of
    // other windows (the About box, a popup menu) go to their own focus widgets, never to ours.
    const QWidget* focused = focusWidget();
    return watched == (focused ? focused : this);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && m_station && isFirstKeyReceiver(watched))
        forwardKey(*static_cast<QKeyEvent*>(event));
    // The focused control gets the key as well.
    return false;
}

void TForm1::forwardKey(const QKeyEvent& event)
{
    if (const std::uint16_t virtualKey = virtualKeyOf(event))
        forward(&Station::FormKeyDown, virtualKey);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    if (m_station)
        m_station->FormClose();
    event->accept();
}

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Well after the first frame, while the operator signs in.
    if (!m_warmUpScheduled) {
        m_warmUpScheduled = true;
        QTimer::singleShot(WarmUpDelayMs, m_survey, &SurveyPanel::warmUpPersonalData);
    }
    // With nothing to focus on the screen (the sign-in before the About box), the keys go to
    // the window itself.
    renderFocus();
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Both panels fill the window; the controls on them keep their places from the top left.
    m_survey->setGeometry(rect());
    m_signIn->setGeometry(rect());
}

void TForm1::render()
{
    m_survey->render(m_model.survey);
    m_signIn->render(m_model.signIn);
    renderFront();
    renderFocus();
    dropHiddenFocus();
    m_focusMark->follow();
    emit rendered();
    if (m_model.closeRequested && !m_closeApplied) {
        m_closeApplied = true;
        close();
    }
}

void TForm1::renderFront()
{
    if (m_front == m_model.front)
        return;
    m_front = m_model.front;
    // The panel behind is hidden, not only covered: none of its controls can take the focus or
    // a key (Tab would otherwise reach the sign-in's exit button from the questionnaire).
    const bool signIn = m_model.front == FrontPanel::PaPassword;
    QWidget* front = signIn ? static_cast<QWidget*>(m_signIn) : m_survey;
    QWidget* behind = signIn ? static_cast<QWidget*>(m_survey) : m_signIn;
    front->show();
    front->raise();
    behind->hide();
}

void TForm1::renderFocus()
{
    if (m_model.focus.serial != m_focusSerial) {
        m_focusSerial = m_model.focus.serial;
        m_pendingFocus = m_model.focus.target;
    }
    if (m_pendingFocus == FocusTarget::None)
        return;
    QWidget* target = focusTarget(m_pendingFocus);
    if (target && target->isVisible() && target->isEnabled()) {
        target->setFocus(Qt::OtherFocusReason);
        m_pendingFocus = FocusTarget::None;
    }
}

void TForm1::dropHiddenFocus()
{
    // Qt leaves the focus with a control that was hidden when no other one could take it (the
    // personal data at the finish); it would still get the keys. The window takes them instead.
    QWidget* focused = focusWidget();
    if (focused && focused != this && !focused->isVisible())
        focused->clearFocus();
}

QWidget* TForm1::focusTarget(FocusTarget target) const
{
    switch (target) {
    case FocusTarget::mQuestion:
        return m_survey->mQuestion();
    case FocusTarget::gbAnswer:
        return m_survey->gbAnswer();
    case FocusTarget::EditUser:
        return m_signIn->EditUser();
    case FocusTarget::EditPassword:
        return m_signIn->EditPassword();
    case FocusTarget::None:
        break;
    }
    return nullptr;
}
