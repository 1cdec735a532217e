#include "ORINmotivUnit.h"

#include "AnswerScaleView.h"
#include "DesignScale.h"
#include "FocusMark.h"
#include "FontSetup.h"
#include "KeyMapping.h"
#include "ResourcePaths.h"
#include "SignInPanel.h"
#include "SurveyPanel.h"
#include "TextBox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>

namespace {

constexpr int WarmUpDelayMs = 500;

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent)
{
    FontSetup::installFontSubstitutes();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("ORIN.ZK - Отношение к деятельности"));
    setWindowIcon(QIcon(QString::fromLatin1(ResourcePaths::ProgramIcon)));
    setFont(FontSetup::pixelFont(FontSetup::MsSansSerif, 11));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Button));
    setPalette(colours);
    // Before the controls, which it places.
    m_design = new DesignScale(this);
    resize(LayoutScale::Design);

    // paTest first: its question text leads the tab order.
    m_survey = new SurveyPanel(this);
    m_signIn = new SignInPanel(this);
    m_focusMark = new FocusMark(this);

    const auto sends = [this](StationEvent::Kind kind) {
        return [this, kind] { emit stationEvent(StationEvent{kind}); };
    };
    connect(m_survey, &SurveyPanel::continueClicked, this, [this] {
        emit stationEvent(withLastInput(StationEvent{StationEvent::bbContinueClick}));
    });
    connect(m_survey, &SurveyPanel::pointClicked, this, [this](int point) {
        emit stationEvent(withLastInput(StationEvent::answerClick(point)));
    });
    connect(m_survey, &SurveyPanel::personalChoiceMade, this, [this](int choice, int item) {
        emit stationEvent(StationEvent::personalChoice(choice, item));
    });
    connect(m_survey, &SurveyPanel::personalTextEdited, this,
            [this](int field, const QString& text) {
                emit stationEvent(StationEvent::personalText(field, text));
            });
    connect(m_survey, &SurveyPanel::textRefused, this, sends(StationEvent::FieldTextRefused));
    connect(m_signIn, &SignInPanel::textRefused, this, sends(StationEvent::FieldTextRefused));
    connect(m_signIn, &SignInPanel::enterClicked, this, sends(StationEvent::BtnEnterClick));
    connect(m_signIn, &SignInPanel::exitClicked, this, sends(StationEvent::BtnExitClick));
    connect(m_signIn, &SignInPanel::userEdited, this,
            [this](const QString& text) { emit stationEvent(StationEvent::editUser(text)); });
    connect(m_signIn, &SignInPanel::passwordEdited, this,
            [this](const QString& text) { emit stationEvent(StationEvent::editPassword(text)); });

    // Whichever way a field is entered: a click, Tab, the station's own request.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now == m_signIn->EditUser())
            emit stationEvent(StationEvent::fieldEntered(int(FocusTarget::EditUser)));
        else if (now == m_signIn->EditPassword())
            emit stationEvent(StationEvent::fieldEntered(int(FocusTarget::EditPassword)));
    });

    qApp->installEventFilter(this);
}

TForm1::~TForm1()
{
    qApp->removeEventFilter(this);
}

AnswerScaleView& TForm1::answerScale() const
{
    return m_survey->scale();
}

void TForm1::FormCreate()
{
    emit stationEvent(StationEvent{StationEvent::FormCreate});
}

void TForm1::systemCommand(int command)
{
    emit stationEvent(StationEvent::systemCommand(command));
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
    if (event->type() == QEvent::KeyPress && isFirstKeyReceiver(watched)) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        m_lastInputStamp = key.timestamp();
        m_lastInput = InputDevice::Key;
        forwardKey(key);
    } else if (event->type() == QEvent::MouseButtonPress && watched == windowHandle()) {
        // Every press in the window reaches its window first, whichever control it goes to.
        m_lastInputStamp = static_cast<QMouseEvent*>(event)->timestamp();
        m_lastInput = InputDevice::Mouse;
    }
    // The focused control gets the key as well.
    return false;
}

void TForm1::forwardKey(const QKeyEvent& event)
{
    if (const std::optional<StationKey> key = stationKeyOf(event))
        emit stationEvent(withLastInput(StationEvent::key(*key)));
}

StationEvent TForm1::withLastInput(StationEvent event) const
{
    event.inputStamp = m_lastInputStamp;
    event.input = m_lastInput;
    return event;
}

void TForm1::closeEvent(QCloseEvent* event)
{
    emit stationEvent(StationEvent{StationEvent::FormClose});
    event->accept();
}

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Well after the first frame, while the operator signs in.
    if (!m_warmUpScheduled) {
        m_warmUpScheduled = true;
        QTimer::singleShot(WarmUpDelayMs, m_survey, &SurveyPanel::warmUp);
    }
    // With nothing to focus on the screen (the sign-in before the About box), the keys go to
    // the window itself.
    applyPendingFocus();
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The whole design, scaled to the window and centred in it; the window's own background
    // is the panels' colour around it.
    m_design->fit(size());
    for (QWidget* panel : {static_cast<QWidget*>(m_survey), static_cast<QWidget*>(m_signIn)})
        panel->setGeometry(m_design->scale().area());
}

void TForm1::render(const ScreenModel& model)
{
    m_survey->render(model.survey);
    m_signIn->render(model.signIn);
    renderFront(model.front);
    renderFocus(model.focus);
    dropHiddenFocus();
    m_focusMark->follow();
    emit rendered();
    if (model.closeRequested && !m_closeApplied) {
        m_closeApplied = true;
        close();
    }
}

void TForm1::paintNow()
{
    QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);
}

void TForm1::renderFront(FrontPanel front)
{
    if (m_front == front)
        return;
    m_front = front;
    // The panel behind is hidden, not only covered: none of its controls can take the focus or
    // a key (Tab would otherwise reach the sign-in's exit button from the questionnaire).
    const bool signIn = front == FrontPanel::PaPassword;
    QWidget* shown = signIn ? static_cast<QWidget*>(m_signIn) : m_survey;
    QWidget* behind = signIn ? static_cast<QWidget*>(m_survey) : m_signIn;
    shown->show();
    shown->raise();
    behind->hide();
}

void TForm1::renderFocus(const FocusRequest& focus)
{
    if (focus.serial != m_focusSerial) {
        m_focusSerial = focus.serial;
        m_pendingFocus = focus.target;
    }
    applyPendingFocus();
}

void TForm1::applyPendingFocus()
{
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
