#pragma once

#include "EventPath.h"
#include "FakePlatform.h"
#include "FixedClock.h"
#include "MainWindow.h"
#include "OperatorCredentials.h"
#include "RecordingErrorBox.h"
#include "RecordingRunReport.h"
#include "StationCore.h"

#include <QWidget>
#include <memory>

class QPushButton;
class Report;
class ReportStore;

// One station with its main window, built as the shell builds it (the window, the core, the
// path of events between them) over fake platform services. The run's report is recorded, or
// written for real into `resultsFolder` when one is given.
class ScreenFixture
{
public:
    explicit ScreenFixture(const QString& resultsFolder = QString(),
                           StepMachine::Saving saving = StepMachine::Saving::AtOnce);
    ~ScreenFixture();

    // start, then the window shown and exposed, as at start-up.
    void show();
    // An operator with a password is set, so that the sign-in asks for them.
    void requireOperator(const QString& password = QStringLiteral("pw"))
    {
        credentials = OperatorCredentials(QStringLiteral("operator"),
                                          OperatorCredentials::hashPassword(password));
    }
    // The About box's OK: the sign-in controls appear and the empty sign-in passes.
    void confirmAbout();
    // From start-up to step 0: sign-in, the respondent's code and name typed, Enter.
    void startRun(const QString& code = QStringLiteral("R-17"),
                  const QString& name = QStringLiteral("Иванов И.И."));

    // An event from outside the window, as the shell hands it in (the About box, the window
    // menu).
    void send(const StationEvent& event);

    void clickPoint(int point);
    void clickContinue();
    // Answers by mouse (point 1 + step mod the points shown) until step reaches `step`.
    void goToStep(int step);

    // A key press as the window system delivers it: to the window, then its focus widget.
    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Types text character by character into a control.
    static void typeInto(QWidget* control, const QString& text);

    template <class Control = QWidget> Control* control(const char* name) const
    {
        return form->findChild<Control*>(QString::fromLatin1(name));
    }
    QPushButton* scaleButton(int point) const;

    FakePlatform platform;
    FixedClock clock;
    RecordingErrorBox errors;
    OperatorCredentials credentials;
    RecordingRunReport recording;
    std::unique_ptr<ReportStore> store;
    std::unique_ptr<Report> report;
    std::unique_ptr<MainWindow> form;
    std::unique_ptr<StationCore> core;
    std::unique_ptr<EventPath> events;
    // The core's.
    ScreenModel& model;
    SurveyState& state;
};
