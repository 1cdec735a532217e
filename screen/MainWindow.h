#pragma once

#include "ScreenModel.h"
#include "StationEvent.h"

#include <QWidget>
#include <optional>

class AnswerScaleView;
class DesignScale;
class FocusMark;
class SignInPanel;
class SurveyPanel;

// The station's main window: the sign-in panel over the survey panel.
// It reports every event of its own and of its controls as `stationEvent` and shows the screen
// model it is given in render(); it decides nothing itself. EventPath joins it to the core.
class MainWindow final : public QWidget
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The window's create event, before the window is first shown.
    void start();

    // Shows the model as it is now.
    void render(const ScreenModel& model);
    // Draws what render() changed and sends it to the display now, not when the event loop next
    // turns.
    void paintNow();

    AnswerScaleView& answerScale() const;
    const FocusMark& focusMark() const { return *m_focusMark; }

public slots:
    // A command of the window menu.
    void systemCommand(int command);

signals:
    void stationEvent(const StationEvent& event);
    void rendered();

protected:
    // Sees every key press before the focused control does, and never keeps it from it.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool isFirstKeyReceiver(QObject* watched) const;
    void forwardKey(const QKeyEvent& event);
    // The event with the last key or mouse button pressed in this window: what a click on a
    // control answers to (the button's press, or the Space that clicked it).
    StationEvent withLastInput(StationEvent event) const;

    void renderFront(FrontPanel front);
    void renderFocus(const FocusRequest& focus);
    void applyPendingFocus();
    void dropHiddenFocus();
    QWidget* focusTarget(FocusTarget target) const;

    DesignScale* m_design;
    SurveyPanel* m_survey;
    SignInPanel* m_signIn;
    FocusMark* m_focusMark;
    std::optional<FrontPanel> m_front;
    int m_focusSerial = 0;
    // A focus request waits here while its control is hidden.
    FocusTarget m_pendingFocus = FocusTarget::None;
    bool m_closeApplied = false;
    bool m_warmUpScheduled = false;
    quint64 m_lastInputStamp = 0;
    InputDevice m_lastInput = InputDevice::Unknown;
};
