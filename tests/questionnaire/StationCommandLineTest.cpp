/*
 * Feeds made-up argument lists and environments to StationCommandLine's static functions and
 * compares what they return; no application object is created. One pair of functions covers the
 * request read from the full command line, the next the complaint about arguments still there
 * after Qt has taken its own, and the last the platform plugins and X display to expect. Each test
 * puts the program name in front, so the tables list only what follows it.
 */
#include "StationCommandLine.h"

#include <QTest>

// What the station makes of its command line and environment before a window exists.
class StationCommandLineTest : public QObject
{
    Q_OBJECT

    static QProcessEnvironment environment(const QStringList& variables)
    {
        // Starts empty rather than from the process's own environment, so a DISPLAY set on the
        // machine running the tests can't change a result.
        QProcessEnvironment e;
        // Splits at the first '=' only: the value is everything from section 1 on, so "A=b=c"
        // would give A the value "b=c".
        for (const QString& variable : variables)
            e.insert(variable.section(QLatin1Char('='), 0, 0),
                     variable.section(QLatin1Char('='), 1));
        return e;
    }

private slots:
    void helpAndVersionAreAnsweredFirst_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("request");

        using R = StationCommandLine::Request;
        QTest::newRow("nothing") << QStringList{} << int(R::Run);
        QTest::newRow("--help") << QStringList{"--help"} << int(R::Help);
        QTest::newRow("-h") << QStringList{"-h"} << int(R::Help);
        QTest::newRow("--version") << QStringList{"--version"} << int(R::Version);
        // The value "offscreen" belongs to -platform and must not end the search before --version
        // is reached.
        QTest::newRow("after Qt's options")
            << QStringList{"-platform", "offscreen", "--version"} << int(R::Version);
        QTest::newRow("Qt's options alone") << QStringList{"-style", "fusion"} << int(R::Run);
    }

    void helpAndVersionAreAnsweredFirst()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, request);
        QCOMPARE(int(StationCommandLine::request(QStringList{"ORINMotiv"} + arguments)), request);
    }

    void whatQtLeavesIsAWrongCommandLine_data()
    {
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QString>("problem"); // empty: none

        QTest::newRow("nothing left") << QStringList{} << QString();
        QTest::newRow("an option") << QStringList{"--frob"} << "неизвестный параметр: --frob";
        QTest::newRow("a word") << QStringList{"results"} << "лишний параметр: results";
    }

    void whatQtLeavesIsAWrongCommandLine()
    {
        QFETCH(QStringList, left);
        QFETCH(QString, problem);
        // No problem and an empty text compare equal here, which is why an empty column can stand
        // for "none".
        QCOMPARE(StationCommandLine::leftOverProblem(QStringList{"ORINMotiv"} + left)
                     .value_or(QString()),
                 problem);
    }

    // Qt 6.4 on Linux: the station must foresee the plugins Qt tries, or it would call a
    // reachable display missing, or let Qt abort.
    void platformsAreForeseenAsQtChoosesThem_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QString>("buildDefault");
        QTest::addColumn<QStringList>("platforms");
        QTest::addColumn<QString>("x11Display");

        QTest::newRow("nothing set")
            << QStringList{} << QStringList{} << "xcb" << QStringList{"xcb"} << "";
        QTest::newRow("an X session")
            << QStringList{} << QStringList{"DISPLAY=:0"} << "xcb" << QStringList{"xcb"} << ":0";
        // WAYLAND_DISPLAY puts wayland first, and the build's default stays behind it as the
        // fallback.
        QTest::newRow("a Wayland session with XWayland")
            << QStringList{} << QStringList{"DISPLAY=:0", "WAYLAND_DISPLAY=wayland-0"} << "xcb"
            << QStringList{"wayland", "xcb"} << ":0";
        QTest::newRow("a Wayland session type alone")
            << QStringList{} << QStringList{"XDG_SESSION_TYPE=wayland"} << "xcb"
            << QStringList{"wayland", "xcb"} << "";
        // The list is split at ';' and what follows ':' is dropped, so "xcb:nograb" counts as
        // plain xcb.
        QTest::newRow("QT_QPA_PLATFORM with a fallback and options")
            << QStringList{} << QStringList{"QT_QPA_PLATFORM=wayland;xcb:nograb", "DISPLAY=:0"}
            << "xcb" << QStringList{"wayland", "xcb"} << ":0";
        // The option replaces the variable's list as a whole: xcb is not kept as a fallback.
        QTest::newRow("-platform over QT_QPA_PLATFORM")
            << QStringList{"-platform", "offscreen"} << QStringList{"QT_QPA_PLATFORM=xcb"} << "xcb"
            << QStringList{"offscreen"} << "";
        QTest::newRow("--platform and -display")
            << QStringList{"--platform", "xcb", "-display", ":7"} << QStringList{"DISPLAY=:0"}
            << "xcb" << QStringList{"xcb"} << ":7";
        // Only the platform list ignores them: x11Display still returns DISPLAY's value, whichever
        // platform was chosen.
        QTest::newRow("Windows ignores the X and Wayland variables")
            << QStringList{} << QStringList{"DISPLAY=:0", "WAYLAND_DISPLAY=w"} << "windows"
            << QStringList{"windows"} << ":0";
    }

    void platformsAreForeseenAsQtChoosesThem()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, environment);
        QFETCH(QString, buildDefault);
        QFETCH(QStringList, platforms);
        QFETCH(QString, x11Display);
        arguments.prepend(QStringLiteral("ORINMotiv"));
        // The fetched list hides the helper of the same name, so the call needs this-> to reach
        // the function.
        const QProcessEnvironment e = this->environment(environment);
        QCOMPARE(StationCommandLine::platformCandidates(arguments, e, buildDefault), platforms);
        QCOMPARE(StationCommandLine::x11Display(arguments, e), x11Display);
    }
};

QTEST_GUILESS_MAIN(StationCommandLineTest)
#include "StationCommandLineTest.moc"
