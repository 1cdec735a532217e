#include "StationMain.h"

#include "CommandLine.h"
#include "Console.h"
#include "DisplayProbe.h"
#include "FontSetup.h"
#include "HeapHousekeeping.h"
#include "HiddenPanels.h"
#include "ProjectVersion.h"
#include "QuitOnSignals.h"
#include "SessionClaim.h"
#include "StationApplication.h"
#include "StationCommandLine.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

namespace {

const QString Program = QStringLiteral("ORINMotiv");

int print(std::FILE* stream, const QString& text, int status)
{
    Console::useUtf8();
    std::fputs(text.toUtf8().constData(), stream);
    return status;
}

} // namespace

int stationMain(int argc, char** argv, FileSystem& files)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // The station's own guardian of the taskbar, started by the station and nothing else.
    if (arguments.value(1) == QLatin1String(HiddenPanels::GuardianOption))
        return TaskbarGuardian::run(arguments.mid(1));
    switch (StationCommandLine::request(arguments)) {
    case StationCommandLine::Request::Help:
        return print(stdout, StationCommandLine::helpText(), 0);
    case StationCommandLine::Request::Version:
        return print(stdout, CommandLine::versionLine(Program), 0);
    case StationCommandLine::Request::Run:
        break;
    }
    // Qt aborts the program when it cannot open its display; say so in one line instead.
    if (const auto missing = DisplayProbe::missingDisplayLine(arguments, Program, u"окно станции"))
        return print(stderr, *missing, CommandLine::UsageStatus);

    useOneHeapArena();
    QApplication app(argc, argv);
    // Qt has taken its own options out; anything left is not the station's.
    if (const auto problem = StationCommandLine::leftOverProblem(QApplication::arguments()))
        return print(stderr, CommandLine::usageError(Program, *problem), CommandLine::UsageStatus);
    // The application title also titles every error box.
    QApplication::setApplicationName(QString::fromLatin1(InstallationName));
    FontSetup::installFontSubstitutes();

    // One station per desktop session: a second one would hide and give back the same panels.
    const std::unique_ptr<SessionClaim> claim = SessionClaim::take();
    if (!claim) {
        QMessageBox box(QMessageBox::Warning, QApplication::applicationName(),
                        QString::fromUtf8(SessionClaim::TakenMessage), QMessageBox::Ok);
        box.exec();
        return 1;
    }
    const QuitOnSignals quitOnSignals;
    StationApplication station{StationApplication::Paths{}, files, claim->holder()};
    station.start();
    return app.exec();
}
