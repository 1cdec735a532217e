#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_WIN
#include <string>
#include <windows.h>
#endif

// What the four programs share on the command line: help in Russian, the project's version,
// a wrong command line told in one line with status 2; and the two windows (the station and the
// researcher's), which answer --help and --version without a display and say in one line that
// they have none.
class ProgramsTest : public QObject
{
    Q_OBJECT

    struct Run
    {
        int status = -1;
        QString out;
        QString err;
    };

    // The program, with DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM removed and the variables
    // given set: the station must not reach the developer's own desktop.
    static Run run(const QString& program, const QStringList& arguments,
                   const QStringList& variables)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name :
             {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
            environment.remove(QString::fromLatin1(name));
        for (const QString& variable : variables)
            environment.insert(variable.section(QLatin1Char('='), 0, 0),
                               variable.section(QLatin1Char('='), 1));
        QProcess p;
        p.setProcessEnvironment(environment);
        p.start(program, arguments);
        p.closeWriteChannel();
        if (!p.waitForFinished(30000)) {
            p.kill();
            p.waitForFinished();
            return {};
        }
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

    static QString path(const QString& program)
    {
        if (program == QLatin1String("ORINMotiv"))
            return QStringLiteral(ORIN_STATION);
        if (program == QLatin1String("orin-operator"))
            return QStringLiteral(ORIN_OPERATOR_TOOL);
        if (program == QLatin1String("orin-results"))
            return QStringLiteral(ORIN_RESULTS);
        return QStringLiteral(ORIN_COLLECT_TOOL);
    }

private slots:
    void sharedConventions_data()
    {
        QTest::addColumn<QString>("program");

        QTest::newRow("station") << "ORINMotiv";
        QTest::newRow("operator tool") << "orin-operator";
        QTest::newRow("collector") << "orin-collect";
        QTest::newRow("researcher's window") << "orin-results";
    }

    void sharedConventions()
    {
        QFETCH(QString, program);
        // An X display that is not there: help and version must not need one.
        const QStringList noDisplay{QStringLiteral("DISPLAY=:97")};

        const Run help = run(path(program), {QStringLiteral("--help")}, noDisplay);
        QCOMPARE(help.status, 0);
        QVERIFY2(help.out.startsWith(QStringLiteral("Использование: ") + program),
                 qPrintable(help.out));
        QVERIFY(help.err.isEmpty());

        const Run version = run(path(program), {QStringLiteral("--version")}, noDisplay);
        QCOMPARE(version.status, 0);
        QCOMPARE(version.out, program + QLatin1Char(' ') + QStringLiteral(ORIN_VERSION "\n"));

        // The station reaches its command line once Qt has taken its own options out.
        // The windows' programs read their command line once Qt has its display.
        const bool window =
            program == QLatin1String("ORINMotiv") || program == QLatin1String("orin-results");
        const QStringList wrong =
            window ? QStringList{"-platform", "offscreen", "--frob"} : QStringList{"--frob"};
        const Run usage = run(path(program), wrong, {});
        QCOMPARE(usage.status, 2);
        QVERIFY(usage.out.isEmpty());
        // Windows ends the lines of standard error with CR LF.
        const QStringList lines = QString(usage.err)
                                      .remove(QLatin1Char('\r'))
                                      .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                      .filter(program + QStringLiteral(": "));
        QCOMPARE(lines, QStringList{program +
                                    QStringLiteral(": неизвестный параметр: --frob "
                                                   "(справка: ") +
                                    program + QStringLiteral(" --help)")});
    }

    void aWindowWithoutADisplaySaysSoInOneLine_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QString>("why");

        for (const char* program : {"ORINMotiv", "orin-results"}) {
            QTest::addRow("%s, no DISPLAY", program)
                << program << QStringList{} << QStringList{} << "DISPLAY не задан";
            QTest::addRow("%s, an X server that is not there", program)
                << program << QStringList{} << QStringList{"DISPLAY=:97"} << "«:97» недоступен";
            QTest::addRow("%s, -display naming one that is not there", program)
                << program << QStringList{"-display", ":96"} << QStringList{"DISPLAY=:97"}
                << "«:96» недоступен";
            QTest::addRow("%s, a Wayland session without its compositor", program)
                << program << QStringList{}
                << QStringList{"WAYLAND_DISPLAY=wayland-9", "XDG_RUNTIME_DIR=@"}
                << "wayland недоступен";
        }
    }

    void aWindowWithoutADisplaySaysSoInOneLine()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, environment);
        QFETCH(QString, why);
#ifdef Q_OS_WIN
        QSKIP("X and Wayland displays are Linux's: a Windows session always has its desktop");
#endif
        QTemporaryDir runtime;
        environment.replaceInStrings(QStringLiteral("@"), runtime.path());
        const Run r = run(path(program), arguments, environment);
        QCOMPARE(r.status, 2);
        QVERIFY(r.out.isEmpty());
        QCOMPARE(r.err.count(QLatin1Char('\n')), 1);
        QVERIFY2(r.err.startsWith(program + QStringLiteral(": нет экрана")) && r.err.contains(why),
                 qPrintable(r.err));
    }

    // orin-operator speaks of this system's places: the shared setting file's folder
    // (ProgramData on Windows, /etc on Linux) and who changes it, and every path it shows is
    // written with the system's separators.
    void operatorSpeaksOfThisSystemsPlaces()
    {
        const Run help = run(path("orin-operator"), {QStringLiteral("--help")}, {});
        QCOMPARE(help.status, 0);
#ifdef Q_OS_WIN
        QVERIFY2(help.out.contains(QStringLiteral("\\ORIN-ZK)")) &&
                     help.out.contains(QStringLiteral("ProgramData"), Qt::CaseInsensitive) &&
                     help.out.contains(QStringLiteral("администратор")),
                 qPrintable(help.out));
        QVERIFY2(!help.out.contains(QStringLiteral("/etc")) &&
                     !help.out.contains(QStringLiteral("sudo")),
                 qPrintable(help.out));
#else
        QVERIFY2(help.out.contains(QStringLiteral("/etc/orin-zk)")) &&
                     help.out.contains(QStringLiteral("sudo")),
                 qPrintable(help.out));
#endif
        QTemporaryDir dir;
        const QString missing = dir.filePath(QStringLiteral("none/ORINMotiv.ini"));
        const Run show = run(path("orin-operator"), {"-s", missing, "show"}, {});
        QCOMPARE(show.status, 2);
        QVERIFY2(
            show.err.contains(QChar(0x00AB) + QDir::toNativeSeparators(missing) + QChar(0x00BB)),
            qPrintable(show.err));
    }

    // A command-line program run from a console (cmd's, under Wine the test's own) shares it,
    // and gives it back its code page when it ends: the programs write UTF-8, the console had
    // 866.
    void theConsoleGetsItsCodePageBack_data()
    {
        sharedConventions_data();
    }

    void theConsoleGetsItsCodePageBack()
    {
#ifndef Q_OS_WIN
        QSKIP("code pages are a Windows console's");
#else
        QFETCH(QString, program);
        // 0: no console yet (a console Wine started without a terminal only lets a new one in).
        if (GetConsoleOutputCP() == 0 && !AllocConsole() && !(FreeConsole() && AllocConsole()))
            QSKIP("this test process can have no console");
        if (!SetConsoleOutputCP(866) || GetConsoleOutputCP() != 866)
            QSKIP("this console keeps no code page of its own (Wine's): only Windows shows it");
        // Started as cmd starts it: sharing this console, no window or console of its own.
        std::wstring line = L"\"" + path(program).toStdWString() + L"\" --version";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        QVERIFY(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &process));
        WaitForSingleObject(process.hProcess, 30000);
        DWORD status = 1;
        GetExitCodeProcess(process.hProcess, &status);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        QCOMPARE(status, DWORD(0));
        QCOMPARE(GetConsoleOutputCP(), UINT(866));
#endif
    }
};

QTEST_GUILESS_MAIN(ProgramsTest)
#include "ProgramsTest.moc"
