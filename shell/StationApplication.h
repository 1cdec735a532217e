#pragma once

#include "About.h"
#include "Clock.h"
#include "InstallationLayout.h"
#include "InstallationSettings.h"
#include "MessageErrorBox.h"
#include "ORINmotivUnit.h"
#include "PlatformServices.h"
#include "Report.h"
#include "ReportStore.h"
#include "ScreenModel.h"
#include "Station.h"
#include "StepMachine.h"
#include "SurveyState.h"

#include <QObject>
#include <memory>

// Everything one station is made of, created in start-up order and wired together: the main
// window first, then its platform layer, the core behind it, and the hidden About box.
class StationApplication : public QObject
{
    Q_OBJECT

public:
    struct Paths
    {
        QString settings = InstallationSettings::defaultPath();
        // Empty: the folder the setting names, else the installation's default.
        QString results;
        QString fallback = ReportStore::defaultFallbackFolder();
    };

    explicit StationApplication(const Paths& paths);
    ~StationApplication() override;

    // Runs the window's create event and shows it maximised.
    void start();

    TForm1& form() { return *m_form; }
    TAboutBox& aboutBox() { return *m_about; }
    ScreenModel& screen() { return m_screen; }
    SurveyState& state() { return m_state; }
    Station& station() { return *m_station; }

private:
    void aboutOk();
    void aboutClosed();
    void renderAbout();
    void noteFinish();
    void quitting();
    void tellResultsProblem();

    InstallationSettings m_settings;
    OperatorCredentials m_credentials;
    InstallationLayout::Results m_results;
    SystemClock m_clock;
    ReportStore m_store;
    SurveyState m_state;
    ScreenModel m_screen;
    std::unique_ptr<TForm1> m_form;
    std::unique_ptr<PlatformServices> m_platform;
    std::unique_ptr<MessageErrorBox> m_errors;
    std::unique_ptr<Report> m_report;
    std::unique_ptr<StepMachine> m_steps;
    std::unique_ptr<Station> m_station;
    std::unique_ptr<TAboutBox> m_about;
    bool m_finishShown = false;
};
