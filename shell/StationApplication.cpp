#include "StationApplication.h"

#include "HeapHousekeeping.h"
#include "SystemFileSystem.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTimer>

namespace {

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

StationApplication::StationApplication(const Paths& paths)
    : m_settings(paths.settings), m_credentials(m_settings.credentials()),
      m_results(resultsFolder(paths, m_settings)),
      m_store(m_results.folder, paths.fallback, systemFileSystem())
{
    m_form = std::make_unique<TForm1>(m_screen);
    m_platform = PlatformServices::create(m_form.get());
    m_errors = std::make_unique<MessageErrorBox>(m_form.get());
    m_report = std::make_unique<Report>(m_clock, RegionalFormats::fromSystem(), m_store, *m_errors);
    const Platform platform = m_platform->platform();
    m_steps = std::make_unique<StepMachine>(m_state, m_screen, *m_report, m_clock, platform.sound,
                                            platform.pointer);
    m_station =
        std::make_unique<Station>(m_screen, m_state, *m_steps, platform, m_credentials, *m_errors);
    m_form->setStation(m_station.get());
    m_about = std::make_unique<TAboutBox>(m_settings.aboutTexts(), m_form.get());

    connect(m_platform->windowMenuSignals(), &WindowMenuSignals::commandChosen, m_form.get(),
            &TForm1::systemCommand);
    connect(m_form.get(), &TForm1::rendered, this, &StationApplication::renderAbout);
    connect(m_form.get(), &TForm1::rendered, this, &StationApplication::noteFinish);
    connect(m_about.get(), &TAboutBox::okClicked, this, &StationApplication::aboutOk);
    connect(m_about.get(), &TAboutBox::closedByUser, this, &StationApplication::aboutClosed);
    // The taskbar comes back however the program ends normally, not only through the close event.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &StationApplication::quitting);
}

StationApplication::~StationApplication()
{
    quitting();
}

void StationApplication::start()
{
    m_form->FormCreate();
    // The geometry covers the screen even where no window manager carries out "maximised"
    // (a bare kiosk session); the window then takes the keyboard itself.
    if (const QScreen* screen = m_form->screen())
        m_form->setGeometry(screen->availableGeometry());
    m_form->showMaximized();
    m_form->activateWindow();
    // Before any respondent, so that the operator can have the setting put right.
    if (m_results.problem != InstallationLayout::FolderProblem::None)
        tellResultsProblem();
}

void StationApplication::tellResultsProblem()
{
    m_errors->showError(QStringLiteral("Файл настроек %1: %2. Отчёты будут сохраняться в папке %3")
                            .arg(QDir::toNativeSeparators(m_settings.path()),
                                 InstallationLayout::problemText(m_results.problem),
                                 QDir::toNativeSeparators(m_results.folder)));
}

void StationApplication::aboutOk()
{
    m_station->OKButtonClick();
    m_form->render();
    m_form->activateWindow();
}

void StationApplication::aboutClosed()
{
    m_station->AboutBoxClose();
    m_form->render();
}

void StationApplication::renderAbout()
{
    m_about->render(m_screen.aboutVisible);
}

void StationApplication::noteFinish()
{
    const bool finished = m_screen.ScreenPhase == PhaseFinished;
    // Once the thank-you screen is up, when the event loop next turns.
    if (finished && !m_finishShown)
        QTimer::singleShot(0, this, &releaseFinishedRunMemory);
    m_finishShown = finished;
}

void StationApplication::quitting()
{
    if (m_station)
        m_station->FormClose();
}
