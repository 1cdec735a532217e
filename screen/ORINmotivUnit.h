#pragma once

#include "ScreenModel.h"
#include "Station.h"

#include <QWidget>
#include <optional>
#include <utility>

class AnswerScaleView;
class FocusMark;
class SignInPanel;
class SurveyPanel;

// Form1, the station's main window: the sign-in panel PaPassword over the survey panel paTest.
// It renders the screen model and forwards every event to the Station, then renders the whole
// model again; it decides nothing itself.
//
// Creation order: the window (with the model), then the platform layer and the Station, then
// setStation(); FormCreate() before the window is first shown.
class TForm1 final : public QWidget
{
    Q_OBJECT

public:
    explicit TForm1(ScreenModel& model, QWidget* parent = nullptr);
    ~TForm1() override;

    void setStation(Station* station);

    // The window's create event.
    void FormCreate();

    AnswerScaleView& answerScale() const;
    const FocusMark& focusMark() const { return *m_focusMark; }

public slots:
    // A command of the window menu.
    void systemCommand(int command);
    // Shows the model as it is now; also for events the shell forwards itself.
    void render();

signals:
    void rendered();

protected:
    // Sees every key press before the focused control does, and never keeps it from it.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Hands an event to the station, if there is one yet, and shows the outcome.
    template <class... Parameters, class... Arguments>
    void forward(void (Station::*event)(Parameters...), Arguments&&... arguments)
    {
        if (m_station)
            (m_station->*event)(std::forward<Arguments>(arguments)...);
        render();
    }

    bool isFirstKeyReceiver(QObject* watched) const;
    void forwardKey(const QKeyEvent& event);
    void bbContinueClick();
    void sbAnswerSelectClick(int point);
    void BtnEnterClick();
    void BtnExitClick();
    void editUser(const QString& text);
    void editPassword(const QString& text);
    void personalDataEdited();
    void fieldTextRefused();

    void renderFront();
    void renderFocus();
    void dropHiddenFocus();
    QWidget* focusTarget(FocusTarget target) const;

    ScreenModel& m_model;
    Station* m_station = nullptr;
    SurveyPanel* m_survey;
    SignInPanel* m_signIn;
    FocusMark* m_focusMark;
    std::optional<FrontPanel> m_front;
    int m_focusSerial = 0;
    // A focus request waits here while its control is hidden.
    FocusTarget m_pendingFocus = FocusTarget::None;
    bool m_closeApplied = false;
    bool m_warmUpScheduled = false;
};
