#include "StationApplication.h"

#include "FrameWatch.h"
#include "HeapHousekeeping.h"
#include "InterruptedRuns.h"
#include "MaximisedWindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>

namespace {

// A folder given by the caller wins and is taken as it is; `problem` then keeps its default. Only
// an empty path makes the installation judge the folder named in the settings.
InstallationLayout::Results resultsFolder(const StationApplication::Paths& paths,
                                          const InstallationSettings& settings)
{
    if (!paths.results.isEmpty()) {
        InstallationLayout::Results given;
        given.folder = paths.results;
        return given;
    }
    return InstallationLayout::current().resultsFolder(settings.resultsFolder());
}

} // namespace

StationApplication::StationApplication(const Paths& paths, FileSystem& files,
                                       const QString& claimHolder)
    : m_files(files), m_settings(paths.settings), m_credentials(m_settings.credentials()),
      m_results(resultsFolder(paths, m_settings)), m_store(m_results.folder, paths.fallback, files),
      m_maximised(new MaximisedWindow(&m_mainWindow)),
      m_platform(PlatformServices::create(&m_mainWindow, TaskbarKeeping::forStation(claimHolder))),
      m_timing(FrameWatch::forDesktop(&m_mainWindow, m_clock)), m_errors(&m_mainWindow),
      m_runErrors(m_errors, m_core.state),
      m_report(m_clock, RegionalFormats::fromSystem(), m_store, m_runErrors),
      m_journal(m_store, files, m_runErrors),
      m_core(StationPorts{m_report, m_clock, m_platform->platform(), m_credentials, m_errors,
                          &m_journal, StepMachine::Saving::AfterThankYou, &m_store}),
      m_events(m_mainWindow, m_core, m_timing.get()),
      m_about(new AboutBox(m_settings.aboutTexts(), &m_mainWindow)), m_dataFolder(paths.fallback)
{
    connect(m_platform->windowMenuSignals(), &WindowMenuSignals::commandChosen, &m_mainWindow,
            &MainWindow::systemCommand);
    connect(&m_mainWindow, &MainWindow::rendered, this, &StationApplication::renderAbout);
    connect(&m_mainWindow, &MainWindow::rendered, this, &StationApplication::noteFinish);
    connect(m_about, &AboutBox::okClicked, this, &StationApplication::aboutOk);
    connect(m_about, &AboutBox::closedByUser, this,
            [this] { aboutGone(StationEvent::AboutClosed); });
    connect(m_about, &AboutBox::escapePressed, this,
            [this] { aboutGone(StationEvent::AboutEscape); });
    m_mainWindow.installEventFilter(this);
    // The taskbar comes back however the program ends normally, not only through the close event.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &StationApplication::quitting);
}

StationApplication::~StationApplication()
{
    m_stopRecovery = true;
    if (m_recovery.joinable())
        m_recovery.join();
    quitting();
}

void StationApplication::start()
{
    m_mainWindow.start();
    m_maximised->show(m_core.screen.fullScreen);
    // Where no window manager hands it the keyboard (a bare kiosk session), the window takes it.
    m_mainWindow.activateWindow();
    // Before any respondent, so that the operator can have the setting put right.
    if (m_results.problem != InstallationLayout::FolderProblem::None)
        tellResultsProblem();
    // Once the window is up, before anyone can start a run.
    QTimer::singleShot(0, this, &StationApplication::recoverInterruptedRuns);
}

// On a thread of its own: thousands of journals take seconds, and the window stays responsive
// meanwhile, a line at its foot telling how far the recovery has got. The operator hears of the
// outcome as before, once the sign-in has passed.
void StationApplication::recoverInterruptedRuns()
{
    m_recovery = std::thread([this, formats = RegionalFormats::fromSystem()] {
        const InterruptedRuns recovery(m_store, m_files, m_clock, formats,
                                       RecoveryMemory(m_dataFolder));
        QElapsedTimer sinceShown;
        sinceShown.start();
        const auto progress = [&](int done, int total) {
            if (sinceShown.elapsed() < 200)
                return;
            sinceShown.restart();
            QMetaObject::invokeMethod(
                this, [this, done, total] { showRecoveryProgress(done, total); },
                Qt::QueuedConnection);
        };
        const InterruptedRuns::Outcome outcome = recovery.recover(progress, &m_stopRecovery);
        QMetaObject::invokeMethod(
            this,
            [this, message = InterruptedRuns::message(outcome), lost = !outcome.complete()] {
                tellRecovered(message, lost);
            },
            Qt::QueuedConnection);
    });
}

void StationApplication::showRecoveryProgress(int done, int total)
{
    // The operator's line: gone once a respondent's run has started.
    const bool runStarted = !m_core.state.run.id.isNull();
    if (runStarted && m_recoveryProgress)
        m_recoveryProgress->hide();
    if (runStarted)
        return;
    if (!m_recoveryProgress) {
        m_recoveryProgress = new QLabel(&m_mainWindow);
        m_recoveryProgress->setAutoFillBackground(true);
        m_recoveryProgress->setMargin(4);
    }
    m_recoveryProgress->setText(
        QStringLiteral("Восстановление прерванных прохождений: %1 из %2").arg(done).arg(total));
    m_recoveryProgress->adjustSize();
    m_recoveryProgress->move(0, m_mainWindow.height() - m_recoveryProgress->height());
    m_recoveryProgress->raise();
    m_recoveryProgress->show();
}

void StationApplication::tellRecovered(const QString& message, bool somethingLost)
{
    if (m_recoveryProgress)
        m_recoveryProgress->hide();
    if (message.isEmpty())
        return;
    // Done after a respondent's run has started: held with the run's own messages until the
    // operator closes the window, not shown over the respondent's screens.
    if (m_core.state.run.id.isNull())
        m_events.send(StationEvent::interruptedRunsRecovered(message, somethingLost));
    else if (somethingLost)
        m_runErrors.showError(message);
    else
        m_runErrors.showInformation(message);
}

void StationApplication::tellResultsProblem()
{
    m_errors.showError(QStringLiteral("Файл настроек %1: %2. Отчёты будут сохраняться в папке %3")
                           .arg(QDir::toNativeSeparators(m_settings.path()),
                                InstallationLayout::problemText(m_results.problem),
                                QDir::toNativeSeparators(m_results.folder)));
}

bool StationApplication::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_mainWindow && event->type() == QEvent::Close && m_runErrors.holds()) {
        m_runErrors.release();
        m_errors.showPendingNow();
    }
    return QObject::eventFilter(watched, event);
}

void StationApplication::aboutOk()
{
    aboutGone(StationEvent::AboutOk);
}

void StationApplication::aboutGone(StationEvent::Kind how)
{
    m_events.send(StationEvent{how});
    // The keys go back to the main window's control that had them, at the step it showed.
    if (!m_core.screen.aboutVisible)
        m_mainWindow.activateWindow();
}

void StationApplication::renderAbout()
{
    m_about->render(m_core.screen.aboutVisible);
}

void StationApplication::noteFinish()
{
    const bool finished = m_core.screen.phase == ScreenPhase::Finished;
    // Once the thank-you screen is up, when the event loop next turns.
    if (finished && !m_finishShown)
        QTimer::singleShot(0, this, &releaseFinishedRunMemory);
    // Remembers the phase of the last rendering, so memory is released once on entering Finished
    // and not at each further rendering there. Rendering another phase resets it for the next run.
    m_finishShown = finished;
}

void StationApplication::quitting()
{
    m_events.send(StationEvent{StationEvent::Close});
}
