#pragma once

#include "AboutBox.h"
#include "Clock.h"
#include "EventPath.h"
#include "HeldErrorBox.h"
#include "InstallationLayout.h"
#include "InstallationSettings.h"
#include "MainWindow.h"
#include "MessageErrorBox.h"
#include "PlatformServices.h"
#include "Report.h"
#include "ReportStore.h"
#include "RunJournal.h"
#include "StationCore.h"
#include "SystemFileSystem.h"

#include <QObject>
#include <atomic>
#include <memory>
#include <thread>

class MaximisedWindow;
class QLabel;

// Everything one station is made of, created in start-up order: the main window first, then its
// platform layer, the core behind it and the path of events between them, and the hidden About
// box, which the window owns.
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

    // `files`: the file operations of the reports and journals; tests stop them half-way.
    // `claimHolder`: of the session's claim the station holds (SessionClaim), for its guardian.
    explicit StationApplication(const Paths& paths, FileSystem& files = systemFileSystem(),
                                const QString& claimHolder = {});
    ~StationApplication() override;

    // Runs the window's create event and shows it maximised.
    void start();

    MainWindow& mainWindow() { return m_mainWindow; }
    AboutBox& aboutBox() { return *m_about; }
    const ScreenModel& screen() const { return m_core.screen; }
    const SurveyState& state() const { return m_core.state; }
    EventPath& events() { return m_events; }

protected:
    // The window's close, seen before the window handles it: what was held is told first.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void aboutOk();
    // OK, the close box or Esc: the core decides whether the box goes.
    void aboutGone(StationEvent::Kind how);
    void renderAbout();
    void noteFinish();
    void quitting();
    void tellResultsProblem();
    void recoverInterruptedRuns();
    void showRecoveryProgress(int done, int total);
    void tellRecovered(const QString& message, bool somethingLost);

    FileSystem& m_files;
    InstallationSettings m_settings;
    OperatorCredentials m_credentials;
    InstallationLayout::Results m_results;
    SystemClock m_clock;
    ReportStore m_store;
    MainWindow m_mainWindow;
    MaximisedWindow* m_maximised; // owned by the window
    std::unique_ptr<PlatformServices> m_platform;
    std::unique_ptr<DisplayTiming> m_timing;
    MessageErrorBox m_errors;
    // What the run's files report, held from the run's start until the window closes.
    HeldErrorBox m_runErrors;
    Report m_report;
    RunJournal m_journal;
    StationCore m_core;
    EventPath m_events;
    AboutBox* m_about;
    bool m_finishShown = false;
    QString m_dataFolder;
    QLabel* m_recoveryProgress = nullptr; // owned by the window
    // The recovery of interrupted runs, off the window's thread; stopped and waited for first
    // when the station ends.
    std::atomic_bool m_stopRecovery = false;
    std::thread m_recovery;
};
