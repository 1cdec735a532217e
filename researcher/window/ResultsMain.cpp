#include "ResultsMain.h"

#include "ChartPainter.h"
#include "CommandLine.h"
#include "Console.h"
#include "DisplayProbe.h"
#include "ResourcePaths.h"
#include "ResultsSession.h"
#include "ResultsWindow.h"
#include "StationCommandLine.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QSettings>
#include <cstdio>

namespace {

const QString Program = QStringLiteral("orin-results");

const char* const Usage = R"(Использование: orin-results [ПАПКА|ФАЙЛ...]

Окно для отчётов станции анкетирования: читает отчёты (*.ZK.txt, *.ZK.interrupted.txt) из
указанных папок с подпапками и файлов, как orin-collect, и показывает каждый файл с его
состоянием (прочитан, с пометками, отклонён, пропущен), сводку по шкалам и их диаграмму.
Кнопка «Сохранить...» записывает таблицу (CSV, книгу Excel и другие форматы orin-collect),
кодовую книгу, сводку и диаграмму в выбранную папку.

Папки и файлы можно также открыть в окне или перетащить в него. Без аргументов окно
открывает папки, открытые в прошлый раз.

Параметры:
  -h, --help   эта справка
  --version    версия

Код выхода: 0 - окно закрыто; 2 - ошибка в параметрах или нет экрана для окна.
)";

int print(std::FILE* stream, const QString& text, int status)
{
    Console::useUtf8();
    std::fputs(text.toUtf8().constData(), stream);
    return status;
}

} // namespace

int resultsMain(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    switch (StationCommandLine::request(arguments)) {
    case StationCommandLine::Request::Help:
        return print(stdout, QString::fromUtf8(Usage), 0);
    case StationCommandLine::Request::Version:
        return print(stdout, CommandLine::versionLine(Program), 0);
    case StationCommandLine::Request::Run:
        break;
    }
    // Qt aborts the program when it cannot open its display; say so in one line instead.
    if (const auto missing =
            DisplayProbe::missingDisplayLine(arguments, Program, u"окно результатов"))
        return print(stderr, *missing, CommandLine::UsageStatus);

    QApplication app(argc, argv);
    // The chart's PNG and PDF outputs, and the chart in the window, are painted by collect/chart.
    ChartPainter::install();
    // Qt has taken its own options out: the rest are folders and files, but for options.
    const QStringList paths = QApplication::arguments().mid(1);
    for (const QString& path : paths) {
        if (path.startsWith(QLatin1Char('-')) && !QFileInfo::exists(path))
            return print(stderr,
                         CommandLine::usageError(
                             Program, QStringLiteral("неизвестный параметр: %1").arg(path)),
                         CommandLine::UsageStatus);
    }
    // The name goes into temporary files' names (the workbook's): plain ASCII, which any
    // code page of Windows spells; the titles show the Russian one.
    QApplication::setApplicationName(Program);
    QApplication::setApplicationDisplayName(QStringLiteral("ORIN-ZK — результаты"));
    QApplication::setWindowIcon(QIcon(QString::fromLatin1(ResourcePaths::ProgramIcon)));

    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("ORIN-ZK"),
                       Program);
    ResultsSession session;
    ResultsWindow window(session, settings);
    window.show();
    session.open(paths.isEmpty() ? ResultsMemory::load(settings).paths : paths);
    return app.exec();
}
