#include "MainWindow.h"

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

MainWindow::MainWindow(QWidget* parent) : QWidget(parent)
{
    FontSetup::installFontSubstitutes();
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("ORIN.ZK - Отношение к деятельности"));
    setWindowIcon(QIcon(QString::fromLatin1(ResourcePaths::ProgramIcon)));
    setFont(FontSetup::pixelFont(FontSetup::MsSansSerif, 11));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Button));
    setPalette(colours);
    // Before the controls, which it places.
    m_design = new DesignScale(this);
    resize(LayoutScale::Design);

    // surveyPanel first: its question text leads the tab order.
    m_survey = new SurveyPanel(this);
    m_signIn = new SignInPanel(this);
    m_focusMark = new FocusMark(this);

    const auto sends = [this](StationEvent::Kind kind) {
        return [this, kind] { emit stationEvent(StationEvent{kind}); };
    };
    connect(m_survey, &SurveyPanel::continueClicked, this, [this] {
        emit stationEvent(withLastInput(StationEvent{StationEvent::ContinueClicked}));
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
    connect(m_signIn, &SignInPanel::enterClicked, this, sends(StationEvent::Confirm));
    connect(m_signIn, &SignInPanel::exitClicked, this, sends(StationEvent::Exit));
    connect(m_signIn, &SignInPanel::userEdited, this, [this](const QString& text) {
        emit stationEvent(StationEvent::userOrCodeTyped(text));
    });
    connect(m_signIn, &SignInPanel::passwordEdited, this, [this](const QString& text) {
        emit stationEvent(StationEvent::passwordOrNameTyped(text));
    });

    // Whichever way a field is entered: a click, Tab, the station's own request.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now == m_signIn->userOrCode())
            emit stationEvent(StationEvent::fieldEntered(int(FocusTarget::UserOrCode)));
        else if (now == m_signIn->passwordOrName())
            emit stationEvent(StationEvent::fieldEntered(int(FocusTarget::PasswordOrName)));
    });

    qApp->installEventFilter(this);
}

MainWindow::~MainWindow()
{
    qApp->removeEventFilter(this);
}

AnswerScaleView& MainWindow::answerScale() const
{
    return m_survey->scale();
}

void MainWindow::start()
{
    emit stationEvent(StationEvent{StationEvent::Start});
}

void MainWindow::systemCommand(int command)
{
    emit stationEvent(StationEvent::systemCommand(command));
}

bool MainWindow::isFirstKeyReceiver(QObject* watched) const
{
    // A key is delivered first to the window's focus widget (the window itself when nothing
    // has the focus) and then handed up to its parents; only the first delivery counts. Keys of
    // other windows (the About box, a popup menu) go to their own focus widgets, never to ours.
    const QWidget* focused = focusWidget();
    return watched == (focused ? focused : this);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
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

void MainWindow::forwardKey(const QKeyEvent& event)
{
    if (const std::optional<StationKey> key = stationKeyOf(event))
        emit stationEvent(withLastInput(StationEvent::key(*key)));
}

StationEvent MainWindow::withLastInput(StationEvent event) const
{
    event.inputStamp = m_lastInputStamp;
    event.input = m_lastInput;
    return event;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    emit stationEvent(StationEvent{StationEvent::Close});
    event->accept();
}

void MainWindow::showEvent(QShowEvent* event)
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

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The whole design, scaled to the window and centred in it; the window's own background
    // is the panels' colour around it.
    m_design->fit(size());
    for (QWidget* panel : {static_cast<QWidget*>(m_survey), static_cast<QWidget*>(m_signIn)})
        panel->setGeometry(m_design->scale().area());
}

void MainWindow::render(const ScreenModel& model)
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

void MainWindow::paintNow()
{
    QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);
}

void MainWindow::renderFront(FrontPanel front)
{
    if (m_front == front)
        return;
    m_front = front;
    // The panel behind is hidden, not only covered: none of its controls can take the focus or
    // a key (Tab would otherwise reach the sign-in's exit button from the questionnaire).
    const bool signIn = front == FrontPanel::SignIn;
    QWidget* shown = signIn ? static_cast<QWidget*>(m_signIn) : m_survey;
    QWidget* behind = signIn ? static_cast<QWidget*>(m_survey) : m_signIn;
    shown->show();
    shown->raise();
    behind->hide();
}

void MainWindow::renderFocus(const FocusRequest& focus)
{
    if (focus.serial != m_focusSerial) {
        m_focusSerial = focus.serial;
        m_pendingFocus = focus.target;
    }
    applyPendingFocus();
}

void MainWindow::applyPendingFocus()
{
    if (m_pendingFocus == FocusTarget::None)
        return;
    QWidget* target = focusTarget(m_pendingFocus);
    if (target && target->isVisible() && target->isEnabled()) {
        target->setFocus(Qt::OtherFocusReason);
        m_pendingFocus = FocusTarget::None;
    }
}

void MainWindow::dropHiddenFocus()
{
    // Qt leaves the focus with a control that was hidden when no other one could take it (the
    // personal data at the finish); it would still get the keys. The window takes them instead.
    QWidget* focused = focusWidget();
    if (focused && focused != this && !focused->isVisible())
        focused->clearFocus();
}

QWidget* MainWindow::focusTarget(FocusTarget target) const
{
    switch (target) {
    case FocusTarget::Question:
        return m_survey->questionText();
    case FocusTarget::AnswerBox:
        return m_survey->answerBox();
    case FocusTarget::UserOrCode:
        return m_signIn->userOrCode();
    case FocusTarget::PasswordOrName:
        return m_signIn->passwordOrName();
    case FocusTarget::None:
        break;
    }
    return nullptr;
}
