#include "CommonScreens.h"
#include "DestdirInstall.h"
#include "LayoutScale.h"
#include "MaskedReport.h"
#include "Parts.h"
#include "ReportFile.h"
#include "RoadSteps.h"
#include "ScaleGeometry.h"
#include "StationInstall.h"
#include "SurveyLayout.h"
#include "XDesktop.h"
#include "Xdotool.h"
#include "XvfbServer.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>
#include <csignal>
#include <memory>
#include <vector>

// The station as its users meet it: the real executable on a private X server, driven only by
// key presses and mouse clicks, judged by what it leaves behind (the report file) and does to
// the desktop (the panel, the keyboard layout, the pointer).
namespace {

constexpr int WaitMs = 10000;

const QString MainWindowTitle = QStringLiteral("^ORIN\\.ZK - ");
// The application title, which names the error boxes.
const QString ApplicationTitle = QStringLiteral("^ORIN-ZK$");
const QString AboutTitle = QStringLiteral("^О программе$");

const QString OperatorName = QStringLiteral("operator");
const QString OperatorPassword = QStringLiteral("Zk-Secret-7");

// Places in the main window's client area as the design has them (1024 × 749), which the window
// scales to its size.
// A spot of the sign-in panel with no control, away from where the window menu opens.
constexpr QPoint SignInBackground{60, 80};
constexpr QPoint UserOrCodeField{470, 250};
constexpr QPoint PasswordOrNameField{470, 338};
constexpr QPoint ContinueButton = SurveyLayout::ContinueButton.center();

// The middle of a point's button, in the answer box as it stands for the step's points.
QPoint scaleButton(int step, int point)
{
    const QRect box = ScaleGeometry::box(Resource::pointsOfStep(step));
    const QRect button = ScaleGeometry::button(point);
    return {box.left() + ScaleGeometry::centre(point),
            box.top() + button.top() + button.height() / 2};
}

// Item `item` of a radio group of the personal-data panel (at 8,368), the group at `group`
// inside it with `count` rows below its title.
QPoint radioItem(QRect group, int item, int count)
{
    constexpr int PanelLeft = 8;
    constexpr int PanelTop = 368;
    constexpr int TitleHeight = 22;
    const int rowHeight = (group.height() - TitleHeight) / count;
    return {PanelLeft + group.left() + 40,
            PanelTop + group.top() + TitleHeight + rowHeight * item + rowHeight / 2};
}

const QRect SexGroup{8, 3, 121, 70};
const QRect EducationGroup{136, 3, 209, 190};
const QRect StandingInPostGroup{696, 3, 305, 190};
constexpr QPoint BusinessEducationField{8 + 328 + 300, 368 + 200 + 14};
constexpr QPoint PositionField{8 + 328 + 300, 368 + 280 + 14};

// How the operator opens the window menu.
enum class MenuTrigger
{
    RightClick,
    MenuKey,
    ShiftF10,
    AltSpace,
};

QString menuKey(MenuTrigger trigger)
{
    switch (trigger) {
    case MenuTrigger::MenuKey:
        return QStringLiteral("Menu");
    case MenuTrigger::ShiftF10:
        return QStringLiteral("shift+F10");
    case MenuTrigger::AltSpace:
    case MenuTrigger::RightClick:
        break;
    }
    return QStringLiteral("alt+space");
}

// How the About box is closed.
enum class AboutClosing
{
    Ok,
    Escape,
    CloseBox,
};

enum class Pick
{
    Key,
    ShiftedKey,
    Click
};
enum class Next
{
    EnterKey,
    ContinueClick
};

// How the respondent of the whole road answers one step.
struct Answer
{
    int point;
    Pick pick;
    Next next;
    // Keys pressed first that must leave no trace in the report: keys that choose nothing and
    // do not move on, or a choice changed afterwards.
    QStringList before;
};

// Steps 1 to 36; the report lists them in this order.
const QList<int> Points{1, 2, 3, 4, 5, 7, 7, 6, 6, 6, 2, 2, 2, 2, 3, 4, 4, 4,
                        4, 4, 1, 2, 3, 4, 5, 6, 3, 1, 1, 1, 1, 1, 2, 3, 2, 2};

QList<Answer> roadAnswers()
{
    QList<Answer> answers;
    // The example of part 1 needs a choice too, though it is not stored.
    answers << Answer{4, Pick::Click, Next::EnterKey, {}};
    for (int step = 1; step <= Resource::LastQuestionStep; ++step) {
        const Pick pick = step % 3 == 0   ? Pick::Click
                          : step % 3 == 1 ? Pick::Key
                                          : Pick::ShiftedKey;
        const Next next = step % 4 == 3 ? Next::ContinueClick : Next::EnterKey;
        answers << Answer{Points.at(step - 1), pick, next, {}};
    }
    // The keypad's digits are not the digit keys; Enter before a choice does nothing.
    answers[5].before = {QStringLiteral("KP_5"), QStringLiteral("Return")};
    // A choice can be changed before moving on.
    answers[10].before = {QStringLiteral("2")};
    // Points beyond the narrowed scale do not exist: 6 and 7 in part 3, 4 in part 4.
    answers[28].before = {QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("Return")};
    answers[35].before = {QStringLiteral("4"), QStringLiteral("Return")};
    return answers;
}

QStringList expectedAnswerLines()
{
    QStringList lines;
    for (const int point : Points)
        lines << QString::number(point).rightJustified(5, QLatin1Char(' '));
    return lines;
}

} // namespace

Q_DECLARE_METATYPE(MenuTrigger)
Q_DECLARE_METATYPE(CommonScreens::Screen)

class StationRoadTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<XvfbServer> m_server;
    std::unique_ptr<XDesktop> m_desktop;
    std::unique_ptr<Xdotool> m_input;
    std::unique_ptr<StationInstall> m_station;
    XDesktop::Window m_dock = 0;
    XDesktop::Window m_window = 0;
    // The X server's screen, and the scale factor the station runs at (QT_SCALE_FACTOR): the
    // station's own pixels are that many of the screen's.
    // The road's screen, unless a test starts a desktop of another size.
    static constexpr QSize RoadScreen{1280, 800};
    QSize m_screen = RoadScreen;
    qreal m_scaleFactor = 1;
    QRect m_frame;
    LayoutScale m_scale;
    // The desktop's own programs (a window manager, a panel), with a home folder of their own.
    std::unique_ptr<QTemporaryDir> m_desktopHome;
    std::vector<std::unique_ptr<QProcess>> m_desktopPrograms;

    // A place of the design on the screen.
    QPoint inWindow(QPoint design) const
    {
        return m_frame.topLeft() + m_scale.point(design) * m_scaleFactor;
    }

    QByteArray why(const QString& what)
    {
        return (what + QStringLiteral("\n--- station output ---\n") + m_station->output())
            .toLocal8Bit();
    }

    bool press(const QStringList& keys) { return m_input->key(keys); }

    XDesktop::Window windowOfType(const QString& title, const QByteArray& type)
    {
        for (const Xdotool::Window window : m_input->visibleWindows(title)) {
            if (m_desktop->windowType(window) == type)
                return window;
        }
        return 0;
    }

    // The station's start-up, seen from outside: its window, the panel hidden before the window
    // came up, the English layout active whatever was active before.
    void startStation(const QStringList& environment = {}, const QStringList& arguments = {})
    {
        QVERIFY2(m_station->start(m_server->displayName(), environment, arguments),
                 qPrintable(m_station->error()));
        QVERIFY2(waitUntil([&] { return !m_input->visibleWindows(MainWindowTitle).isEmpty(); }),
                 why(QStringLiteral("the main window did not appear")));
        m_window = m_input->visibleWindows(MainWindowTitle).first();
        m_frame = m_input->geometry(m_window);
        // Maximised: the whole screen, even with no window manager to carry it out.
        QCOMPARE(m_frame, QRect(QPoint(0, 0), m_screen));
        m_scale = LayoutScale::fitting((QSizeF(m_frame.size()) / m_scaleFactor).toSize());
        QVERIFY2(!m_desktop->isMapped(m_dock), "the panel is still shown");
        QVERIFY2(m_desktop->lockedGroup() == 0, "start-up did not activate the English layout");
    }

    // The window menu: a right click on the window's background opens it at the pointer; the
    // Menu key, Shift+F10 and (with no window manager to take it) Alt+Space at the window's
    // top-left corner. A menu opened while the main window takes the keyboard back (at start-up,
    // from the About box) closes again at once; it is then opened again.
    XDesktop::Window openWindowMenu(MenuTrigger trigger)
    {
        const QPoint background = inWindow(SignInBackground);
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (trigger == MenuTrigger::RightClick) {
                m_input->click(background, 3);
            } else {
                // A click makes the window the active one, as a window manager would.
                m_input->click(background);
                press({menuKey(trigger)});
            }
            XDesktop::Window menu = 0;
            if (waitUntil([&] { return (menu = m_desktop->popupsOf(m_window).value(0)) != 0; },
                          2000)) {
                QTest::qWait(200);
                if (m_desktop->popupsOf(m_window).contains(menu))
                    return menu;
            }
        }
        return 0;
    }

    // The window menu opens with its first item selected, so Return opens the About box.
    void openAboutBox(MenuTrigger trigger)
    {
        const XDesktop::Window menu = openWindowMenu(trigger);
        QVERIFY2(menu, why(QStringLiteral("the window menu did not open")));
        const QRect menuFrame = m_input->geometry(menu);
        QCOMPARE(menuFrame.topLeft(), trigger == MenuTrigger::RightClick
                                          ? inWindow(SignInBackground)
                                          : m_frame.topLeft());
        QVERIFY(press({QStringLiteral("Return")}));

        XDesktop::Window about = 0;
        QVERIFY2(waitUntil([&] {
                     const QList<Xdotool::Window> found = m_input->visibleWindows(AboutTitle);
                     about = found.value(0);
                     return about != 0 && m_input->focusedWindow() == about;
                 }),
                 why(QStringLiteral("the About box did not open with the keyboard focus")));
        const QRect aboutFrame = m_input->geometry(about);
        // At the main window's scale, to the pixel that the desktop's scale factor rounds.
        const QSize aboutSize = (QSizeF(m_scale.size(QSize(298, 225))) * m_scaleFactor).toSize();
        QVERIFY2(qAbs(aboutFrame.width() - aboutSize.width()) <= 1 &&
                     qAbs(aboutFrame.height() - aboutSize.height()) <= 1,
                 qPrintable(QStringLiteral("About box of %1x%2, not %3x%4")
                                .arg(aboutFrame.width())
                                .arg(aboutFrame.height())
                                .arg(aboutSize.width())
                                .arg(aboutSize.height())));
        // Centred on the screen, to the pixel that halving leaves open (xdotool misplaces a window
        // that a window manager has framed).
        const QRect client = m_desktop->clientArea(about);
        QVERIFY2((client.center() - QRect(QPoint(0, 0), m_screen).center()).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("About box at %1,%2").arg(client.x()).arg(client.y())));
    }

    // Enter presses the About box's default button, OK.
    void confirmAboutBox()
    {
        QVERIFY(press({QStringLiteral("Return")}));
        QVERIFY2(waitUntil([&] { return m_input->visibleWindows(AboutTitle).isEmpty(); }),
                 why(QStringLiteral("OK did not close the About box")));
    }

    // A round trip through the station: once its window menu is up, every input sent before
    // has been handled. The menu goes again with Esc.
    void waitForStation()
    {
        QVERIFY2(openWindowMenu(MenuTrigger::RightClick),
                 why(QStringLiteral("the window menu did not open")));
        QVERIFY(press({QStringLiteral("Escape")}));
        QVERIFY(waitUntil([&] { return m_desktop->popupsOf(m_window).isEmpty(); }));
    }

    // Start parks the pointer in the screen's top-left corner: the sign that a run began.
    void waitForRunStart()
    {
        QVERIFY2(waitUntil([&] { return m_input->pointer() == QPoint(0, 0); }),
                 why(QStringLiteral("the questionnaire did not start")));
    }

    // The keys and the click of an answer, up to its choice.
    void pick(int step, const Answer& a)
    {
        if (!a.before.isEmpty())
            QVERIFY(press(a.before));
        const QString digit = QString::number(a.point);
        switch (a.pick) {
        case Pick::Key:
            QVERIFY(press({digit}));
            break;
        case Pick::ShiftedKey:
            QVERIFY(press({QStringLiteral("shift+") + digit}));
            break;
        case Pick::Click:
            QVERIFY(m_input->click(inWindow(scaleButton(step, a.point))));
            break;
        }
    }

    void answer(int step, const Answer& a)
    {
        STEP(pick(step, a));
        if (a.next == Next::EnterKey)
            QVERIFY(press({QStringLiteral("Return")}));
        else
            QVERIFY(m_input->click(inWindow(ContinueButton)));
    }

    // With no operator configured: through the About box to the identification, then the
    // respondent's code and name, the example and the 36 answers, up to the personal data.
    void answerEverything(const QString& code, const QString& name)
    {
        STEP(answerUntil(code, name, Resource::PersonalDataStep, false));
    }

    // Whether the sign-in has passed, as the desktop shows it: the second field then takes the
    // respondent's name, in Russian; before, the password, in English. The keyboard is back in
    // the first field (in English: the operator's name, or the respondent's code) afterwards.
    void expectSignedIn(bool passed)
    {
        QVERIFY(m_input->click(inWindow(PasswordOrNameField)));
        if (passed) {
            QVERIFY2(waitUntil([&] { return m_desktop->lockedGroup() == 1; }),
                     why(QStringLiteral("the sign-in did not pass")));
        } else {
            STEP(waitForStation());
            QVERIFY2(m_desktop->lockedGroup() == 0, why(QStringLiteral("the sign-in passed")));
        }
        QVERIFY(m_input->click(inWindow(UserOrCodeField)));
        QVERIFY2(waitUntil([&] { return m_desktop->lockedGroup() == 0; }),
                 why(QStringLiteral("the first field is not in English")));
    }

    // The same up to step `step`, whose point is chosen, not confirmed, when `chosen`.
    void answerUntil(const QString& code, const QString& name, int step, bool chosen)
    {
        STEP(openAboutBox(MenuTrigger::RightClick));
        STEP(confirmAboutBox());
        STEP(expectSignedIn(true));

        QVERIFY(m_input->type(code));
        QVERIFY(press({QStringLiteral("Tab")}));
        QVERIFY(m_input->type(name));
        QVERIFY(press({QStringLiteral("Return")}));
        STEP(waitForRunStart());

        const QList<Answer> answers = roadAnswers();
        for (int n = 0; n < std::min<int>(step, answers.size()); ++n)
            STEP(answer(n, answers.at(n)));
        if (chosen)
            STEP(pick(step, answers.at(step)));
    }

    // The sign-in through the About box (no operator configured), and the box that tells what
    // became of the interrupted runs, if one is expected.
    void signInExpectingBox(bool box)
    {
        STEP(openAboutBox(MenuTrigger::RightClick));
        STEP(confirmAboutBox());
        if (!box) {
            STEP(expectSignedIn(true));
            STEP(waitForStation());
            QVERIFY2(windowOfType(ApplicationTitle, "_NET_WM_WINDOW_TYPE_DIALOG") == 0,
                     why(QStringLiteral("a box came with nothing to recover")));
            return;
        }
        QVERIFY2(waitUntil([&] {
                     const XDesktop::Window box =
                         windowOfType(ApplicationTitle, "_NET_WM_WINDOW_TYPE_DIALOG");
                     return box != 0 && m_input->focusedWindow() == box;
                 }),
                 why(QStringLiteral("no box told of the recovered run")));
        QVERIFY(press({QStringLiteral("Return")}));
        QVERIFY(waitUntil(
            [&] { return windowOfType(ApplicationTitle, "_NET_WM_WINDOW_TYPE_DIALOG") == 0; }));
        STEP(expectSignedIn(true));
    }

    // Until the open journal's last line ends so: the station has taken in every key up to it.
    void waitForJournal(const QString& code, const QString& lastLineEnd)
    {
        const QString journal = m_station->resultsFolder() + QLatin1Char('/') + code +
                                QStringLiteral(".ZK.open.journal.txt");
        QVERIFY2(
            waitUntil([&] {
                const QStringList lines = textLines(journal);
                return !lines.isEmpty() && lines.last().endsWith(lastLineEnd);
            }),
            why(QStringLiteral("the journal's last line is not «%1» but «%2»")
                    .arg(lastLineEnd, textLines(journal).value(textLines(journal).size() - 1))));
    }

    // The screen once the station has taken every input sent and drawn what it brings, saved.
    void keepScreenshot(const QString& path)
    {
        STEP(waitForStation());
        QImage shown;
        QVERIFY2(waitUntil([&] {
                     const QImage before = m_desktop->grabScreen();
                     QTest::qWait(150);
                     shown = m_desktop->grabScreen();
                     return !shown.isNull() && shown == before;
                 }),
                 "the screen did not settle");
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QVERIFY2(shown.save(path), qPrintable(path));
    }

    // The files in the results folder, and what each holds; what a kill left half-written
    // (".part") aside.
    QMap<QString, QByteArray> resultFiles()
    {
        QMap<QString, QByteArray> files;
        const QDir results(m_station->resultsFolder());
        for (const QString& name : results.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
            QFile file(results.filePath(name));
            if (!name.endsWith(QStringLiteral(".part")) && file.open(QIODevice::ReadOnly))
                files.insert(name, file.readAll());
        }
        return files;
    }

    // The road's response times: its points, times that follow one another, and the one
    // choice changed (step 10: 2, then 6).
    void checkTimes(const QString& path)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> rows = file.readAll().split('\n');
        QCOMPARE(rows.size(), 40);
        QCOMPARE(rows[0], "step,scale,point,first_choice_ms,last_choice_ms,continue_ms,changes,"
                          "onset_ms,input,run_id,code\r");
        double onset = 0;
        const QList<Answer> answers = roadAnswers();
        for (int step = 1; step <= Resource::LastQuestionStep; ++step) {
            const QByteArray& row = rows[step + 1];
            const QList<QByteArray> cells = row.chopped(1).split(',');
            QCOMPARE(cells.size(), 11);
            QCOMPARE(cells[0].toInt(), step);
            QCOMPARE(cells[2].toInt(), Points.at(step - 1));
            const double first = cells[3].toDouble();
            const double last = cells[4].toDouble();
            const double next = cells[5].toDouble();
            // The road presses keys faster than a part's first frame is drawn: a choice may come
            // before the item reached the display, a negative time.
            QVERIFY2(-1000 < first && first <= last && last <= next && 0 < next && next < 60000,
                     row);
            QCOMPARE(cells[6].toInt(), step == 10 ? 1 : 0);
            QVERIFY2(cells[7].toDouble() > onset, row);
            onset = cells[7].toDouble();
            QVERIFY2(cells[8] == (answers.at(step).pick == Pick::Click ? "mouse" : "key"), row);
        }
    }

    // How the journal names what chose a point.
    static QString inputWord(Pick pick)
    {
        return pick == Pick::Click ? QStringLiteral("мышь") : QStringLiteral("клавиша");
    }

    static QStringList textLines(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Starts a program of the desktop on the test's server, as a session would.
    QProcess* startOnDesktop(const QString& program, const QStringList& arguments)
    {
        if (!m_desktopHome)
            m_desktopHome = std::make_unique<QTemporaryDir>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(m_server->displayName()));
        for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
            environment.insert(QString::fromLatin1(variable), m_desktopHome->path());
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment);
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(program, arguments);
        m_desktopPrograms.push_back(std::move(process));
        return m_desktopPrograms.back().get();
    }

    // openbox, with these lines added to its configuration (rc.xml's <openbox_config>).
    void startOpenbox(const QString& configuration = QString())
    {
        QStringList arguments{QStringLiteral("--sm-disable")};
        if (!configuration.isEmpty()) {
            m_desktopHome = std::make_unique<QTemporaryDir>();
            const QString path = m_desktopHome->filePath(QStringLiteral("rc.xml"));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write((QStringLiteral("<?xml version=\"1.0\"?>\n<openbox_config "
                                       "xmlns=\"http://openbox.org/3.4/rc\">") +
                        configuration + QStringLiteral("</openbox_config>\n"))
                           .toUtf8());
            file.close();
            arguments << QStringLiteral("--config-file") << path;
        }
        startOnDesktop(QStringLiteral("openbox"), arguments);
        QVERIFY2(waitUntil([&] { return m_desktop->hasWindowManager(); }), "openbox did not start");
    }

    // The station under a window manager: its window, maximised (or in full screen) over the
    // whole screen once the panels it hides are gone.
    void startManagedStation(bool fullScreen)
    {
        QVERIFY2(m_station->start(m_server->displayName()), qPrintable(m_station->error()));
        QVERIFY2(waitUntil([&] { return !m_input->visibleWindows(MainWindowTitle).isEmpty(); }),
                 why(QStringLiteral("the main window did not appear")));
        m_window = m_input->visibleWindows(MainWindowTitle).first();
        QVERIFY2(waitUntil([&] {
                     const QList<QByteArray> state = m_desktop->windowState(m_window);
                     return (fullScreen ? state.contains("_NET_WM_STATE_FULLSCREEN")
                                        : m_desktop->isMaximised(m_window) &&
                                              !state.contains("_NET_WM_STATE_FULLSCREEN")) &&
                            m_desktop->frameArea(m_window) == QRect(QPoint(0, 0), m_screen);
                 }),
                 why(QStringLiteral("the window is %1 at %2,%3 %4x%5")
                         .arg(QString::fromLatin1(m_desktop->windowState(m_window).join(' ')))
                         .arg(m_desktop->frameArea(m_window).x())
                         .arg(m_desktop->frameArea(m_window).y())
                         .arg(m_desktop->frameArea(m_window).width())
                         .arg(m_desktop->frameArea(m_window).height())));
        m_frame = m_desktop->clientArea(m_window);
        m_scale = LayoutScale::fitting((QSizeF(m_frame.size()) / m_scaleFactor).toSize());
    }

    // The close button of a window manager: the close event runs and gives the panel back.
    void closeStation()
    {
        QVERIFY2(!m_desktop->isMapped(m_dock), "the panel came back while the station runs");
        m_desktop->requestClose(m_window);
        QVERIFY2(m_station->waitForNormalExit(WaitMs),
                 why(QStringLiteral("the station did not end normally on closing")));
        QVERIFY2(m_desktop->isMapped(m_dock), "the panel was not shown again");
    }

    // The server's keymap made of these layouts (as a desktop's keyboard settings do), this
    // group of it locked.
    void setKeymap(const QString& layouts, int group)
    {
        QProcess setup;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(m_server->displayName()));
        setup.setProcessEnvironment(environment);
        setup.start(QStringLiteral("setxkbmap"), {QStringLiteral("-layout"), layouts});
        QVERIFY(setup.waitForFinished(10000));
        QCOMPARE(m_desktop->layouts(), layouts.toLatin1());
        m_desktop->lockGroup(group);
    }

    // A fresh X server with a screen of this size, its keyboard layouts, a panel, and a fresh
    // installation of the station.
    void startDesktop(const QSize& screen)
    {
        cleanup();
        m_screen = screen;
        m_server = std::make_unique<XvfbServer>();
        QVERIFY2(m_server->start(screen), "Xvfb did not start");
        m_desktop = std::make_unique<XDesktop>();
        QVERIFY(m_desktop->open(m_server->displayName()));
        m_input = std::make_unique<Xdotool>(m_server->displayName());

        // Two layouts, so that switching between them shows; Russian active, so that start-up
        // has to switch to English.
        STEP(setKeymap(QStringLiteral("us,ru"), 1));

        m_dock = m_desktop->makeDock();
        QVERIFY(m_desktop->isMapped(m_dock));
        m_station = std::make_unique<StationInstall>();
        QVERIFY2(m_station->error().isEmpty(), qPrintable(m_station->error()));
    }

private slots:
    void init()
    {
        if (!Xdotool::isInstalled() ||
            QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("setxkbmap")).isEmpty())
            QSKIP("needs Xvfb, xdotool and setxkbmap");
        STEP(startDesktop(RoadScreen));
    }

    void cleanup()
    {
        m_station.reset();
        for (const auto& program : m_desktopPrograms) {
            program->terminate();
            program->waitForFinished(5000);
        }
        m_desktopPrograms.clear();
        m_desktopHome.reset();
        m_input.reset();
        m_desktop.reset();
        m_server.reset();
        m_window = 0;
        m_dock = 0;
        m_scaleFactor = 1;
    }

    // One respondent from start-up to the report, with no operator configured: the About box's
    // OK passes the sign-in at once.
    void wholeRoad()
    {
        const QDate firstDay = QDate::currentDate();
        STEP(startStation());
        STEP(answerEverything(QStringLiteral("E2E-1"), QStringLiteral("Иванова А.Б.")));

        // The personal data: three choices, one group left alone in each half, one field typed
        // over (its digit must not reach the answers), two left with their placeholder.
        QVERIFY(m_input->click(inWindow(radioItem(SexGroup, 1, 2))));
        QVERIFY(m_input->click(inWindow(radioItem(EducationGroup, 4, 6))));
        QVERIFY(m_input->click(inWindow(radioItem(StandingInPostGroup, 2, 5))));
        QVERIFY(m_input->click(inWindow(PositionField)));
        QVERIFY(press({QStringLiteral("End"), QStringLiteral("shift+Home")}));
        QVERIFY(m_input->type(QStringLiteral("Инженер 2 категории")));
        QVERIFY(press({QStringLiteral("Return")}));

        const QString reportPath = m_station->reportPath(QStringLiteral("E2E-1"));
        QVERIFY2(waitUntil([&] { return QFile::exists(reportPath); }),
                 why(QStringLiteral("no report at %1: the run did not reach the finish, so an "
                                    "answer or a Continue was lost on the way")
                         .arg(reportPath)));
        const QDate lastDay = QDate::currentDate();
        // The thank-you screen stays until the window is closed.
        QVERIFY(m_station->isRunning());
        STEP(closeStation());

        const ReportFile report = ReportFile::read(reportPath);
        QVERIFY2(report.problem.isEmpty(), qPrintable(report.problem));
        const QStringList& lines = report.lines;
        QCOMPARE(lines.size(), 66);

        const QString date = lines.at(0);
        QVERIFY2(date == firstDay.toString(QStringLiteral("dd.MM.yyyy")) ||
                     date == lastDay.toString(QStringLiteral("dd.MM.yyyy")),
                 qPrintable(date));
        const QRegularExpression startLine(
            QStringLiteral("^Время начала теста : (\\d\\d:\\d\\d:\\d\\d)$"));
        const QRegularExpression endLine(
            QStringLiteral("^Время окончания теста : (\\d\\d:\\d\\d:\\d\\d)$"));
        const QRegularExpression durationLine(
            QStringLiteral("^Время выполнения теста : ([ \\d]{3}\\d\\.\\d\\d) сек$"));
        const QRegularExpressionMatch start = startLine.match(lines.at(3));
        const QRegularExpressionMatch end = endLine.match(lines.at(4));
        const QRegularExpressionMatch duration = durationLine.match(lines.at(5));
        QVERIFY2(start.hasMatch(), qPrintable(lines.at(3)));
        QVERIFY2(end.hasMatch(), qPrintable(lines.at(4)));
        QVERIFY2(duration.hasMatch(), qPrintable(lines.at(5)));
        // The duration is the time the respondent took, give or take the clock readings' second.
        const int printedSeconds =
            QTime::fromString(start.captured(1), QStringLiteral("HH:mm:ss"))
                .secsTo(QTime::fromString(end.captured(1), QStringLiteral("HH:mm:ss")));
        const double seconds = duration.captured(1).trimmed().toDouble();
        QVERIFY2(seconds > 0 && seconds < 120, qPrintable(lines.at(5)));
        if (printedSeconds >= 0) // not across midnight
            QVERIFY2(qAbs(seconds - printedSeconds) <= 1.01, qPrintable(lines.mid(3, 3).join('|')));

        QStringList stable = lines;
        for (const int n : {0, 3, 4, 5})
            stable[n] = QStringLiteral("(checked above)");
        const QStringList expected =
            QStringList{
                QStringLiteral("(checked above)"),
                QStringLiteral("E2E-1"),
                QStringLiteral("Иванова А.Б."),
                QStringLiteral("(checked above)"),
                QStringLiteral("(checked above)"),
                QStringLiteral("(checked above)"),
                QString(),
                QStringLiteral(" Пол - Женский"),
                QString(),
                QString(), // no age chosen: its line is missing, the empty line after it stays
                QStringLiteral(" Образование - Высшее-Техническое"),
                QString(),
                QStringLiteral("Наличие образования в области бизнеса - Text"),
                QStringLiteral("               Наличие ученой степени - Text"),
                QStringLiteral("        Название занимаемой должности - Инженер 2 категории"),
                QString(),
                QString(), // no standing at the enterprise chosen
                QStringLiteral(" Время работы в данной должности - 2-5 лет"),
                QString(),
                QStringLiteral("Исследование влияния содержания работы на мотивирование человека"),
                QString(),
                QStringLiteral(" 3.00      Мотивационный потенциальный балл (min 1 - max 7)"),
                QStringLiteral(" 6.40             Уровень активации работой (min 1 - max 7)"),
                QStringLiteral(" 2.20      Показатель воздействия на работу (min 1 - max 7)"),
                QStringLiteral(" 4.00              Степень владения работой (min 1 - max 7)"),
                QStringLiteral(" 3.50  Неудовлетворенность условиями работы (min 1 - max 7)"),
                QStringLiteral(" 1.17              Оценка потребности роста (min 1 - max 5)"),
                QStringLiteral(" 2.33                    Отношение к работе (min 1 - max 3)"),
                QString(),
                QStringLiteral("Ответы на вопросы"),
            } +
            expectedAnswerLines();
        // Line by line, so that a difference names its line.
        for (int n = 0; n < expected.size(); ++n)
            QCOMPARE(QStringLiteral("%1: %2").arg(n + 1).arg(stable.at(n)),
                     QStringLiteral("%1: %2").arg(n + 1).arg(expected.at(n)));

        // Beside the report: the run's journal and its response times.
        const QString results = m_station->resultsFolder();
        QCOMPARE(
            QDir(results).entryList(QDir::Files | QDir::Hidden, QDir::Name),
            (QStringList{QStringLiteral("E2E-1.ZK.journal.txt"),
                         QStringLiteral("E2E-1.ZK.times.csv"), QStringLiteral("E2E-1.ZK.txt")}));
        const QStringList journal = textLines(results + QStringLiteral("/E2E-1.ZK.journal.txt"));
        QVERIFY2(journal.value(0).startsWith(QStringLiteral(
                     "0.000\tначало\tкод: E2E-1\tобследуемый: Иванова А.Б.\tдата: ")),
                 qPrintable(journal.value(0)));
        QVERIFY2(journal.last().endsWith(QStringLiteral("\tконец\tотчёт: ") + reportPath),
                 qPrintable(journal.last()));
        STEP(checkTimes(results + QStringLiteral("/E2E-1.ZK.times.csv")));
    }

    // On each common screen at its desktop's scale factor the whole layout is there to be
    // answered: the road's clicks on the points, on Continue and in the personal data land where
    // the design, scaled, puts them. A screenshot of a part-1 step and of the personal data on
    // each screen is kept for looking at, in the build folder's screenshots/.
    void fitsEachScreen_data()
    {
        QTest::addColumn<CommonScreens::Screen>("screen");
        for (const CommonScreens::Screen& screen : CommonScreens::All)
            QTest::newRow(qPrintable(CommonScreens::nameOf(screen))) << screen;
    }

    void fitsEachScreen()
    {
        if (qEnvironmentVariableIsSet("ORIN_E2E_SCREENS_APART"))
            QSKIP("run by test_e2e_station_screens");
        QFETCH(CommonScreens::Screen, screen);
        STEP(startDesktop(screen.pixels));
        m_scaleFactor = screen.percent / 100.0;
        STEP(startStation({QStringLiteral("QT_SCALE_FACTOR=%1").arg(m_scaleFactor)}));
        const QString code = QStringLiteral("E2E-S");
        const QString shots = QStringLiteral(ORIN_SCREENSHOTS "/%1x%2-%3-")
                                  .arg(screen.pixels.width())
                                  .arg(screen.pixels.height())
                                  .arg(screen.percent);
        STEP(answerUntil(code, QStringLiteral("Петров П.П."), 3, false));
        STEP(keepScreenshot(shots + QStringLiteral("step3.png")));
        const QList<Answer> answers = roadAnswers();
        for (int step = 3; step < Resource::PersonalDataStep; ++step)
            STEP(answer(step, answers.at(step)));
        STEP(keepScreenshot(shots + QStringLiteral("personal-data.png")));

        QVERIFY(m_input->click(inWindow(radioItem(SexGroup, 1, 2))));
        QVERIFY(m_input->click(inWindow(ContinueButton)));
        const QString reportPath = m_station->reportPath(code);
        QVERIFY2(waitUntil([&] { return QFile::exists(reportPath); }),
                 why(QStringLiteral("no report: a click missed its control")));
        const QStringList lines = ReportFile::read(reportPath).lines;
        QCOMPARE(lines.value(7), QStringLiteral(" Пол - Женский"));
        QCOMPARE(lines.mid(lines.size() - Resource::LastQuestionStep), expectedAnswerLines());
        STEP(closeStation());
    }

    // The station as the package installs it: started from the install tree, its results
    // folder set through the installed orin-operator in the system-wide setting file, as a lab
    // points all its stations at one share.
    void installedStation()
    {
        const DestdirInstall tree;
        QVERIFY2(tree.error().isEmpty(), qPrintable(tree.error()));
        const QTemporaryDir share;
        const QString results = share.filePath(QStringLiteral("station-7"));
        QProcess tool;
        tool.setProcessChannelMode(QProcess::MergedChannels);
        tool.start(tree.path(DestdirInstall::bindir() + QStringLiteral("/orin-operator")),
                   {QStringLiteral("results"), results});
        QVERIFY(tool.waitForFinished(30000));
        QVERIFY2(tool.exitCode() == 0, tool.readAll().constData());
        QVERIFY(QFile::exists(tree.path(DestdirInstall::settingsFile())));
        // Made by root for every desktop user's station to read, whatever root's umask.
        const QFileDevice::Permissions ownerGroupOther = QFileDevice::Permissions::fromInt(0x7077);
        const QFileDevice::Permissions readableByAll =
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
            QFileDevice::ReadOther;
        QCOMPARE(QFile::permissions(tree.path(DestdirInstall::settingsFile())) & ownerGroupOther,
                 readableByAll);

        m_station = std::make_unique<StationInstall>(
            tree.path(DestdirInstall::bindir() + QStringLiteral("/ORINMotiv")));
        STEP(startStation());
        STEP(answerEverything(QStringLiteral("E2E-7"), QStringLiteral("Сидорова В.Г.")));
        QVERIFY(press({QStringLiteral("Return")})); // the personal data, left as they are

        const QString report = results + QStringLiteral("/E2E-7.ZK.txt");
        QVERIFY2(waitUntil([&] { return QFile::exists(report); }),
                 why(QStringLiteral("no report at %1").arg(report)));
        STEP(closeStation());
        const ReportFile written = ReportFile::read(report);
        QVERIFY2(written.problem.isEmpty(), qPrintable(written.problem));
        QCOMPARE(written.lines.value(1), QStringLiteral("E2E-7"));
        QCOMPARE(written.lines.mid(written.lines.size() - 36), expectedAnswerLines());
        // Byte for byte the report that the Windows build writes for the same answers.
        QFile bytes(report);
        QVERIFY(bytes.open(QIODevice::ReadOnly));
        const QByteArray masked = maskedReport(bytes.readAll());
        QFile fixture(QStringLiteral(ORIN_ROAD_FIXTURE));
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        QCOMPARE(masked, fixture.readAll());
        // Nothing went into the install tree or the user's folders.
        QCOMPARE(m_station->reportFiles(), QStringList());
        const QStringList treeFiles = tree.files();
        QCOMPARE(treeFiles.filter(QStringLiteral(".ZK.txt")), QStringList());
    }

    void signIn_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<MenuTrigger>("trigger");
        QTest::newRow("wrong password, Menu key")
            << OperatorName << QStringLiteral("Zk-Secret-8") << MenuTrigger::MenuKey;
        QTest::newRow("wrong name, Shift+F10")
            << QStringLiteral("Operator") << OperatorPassword << MenuTrigger::ShiftF10;
    }

    // With an operator configured, a wrong sign-in is refused and clears the password; the
    // right one then passes to the identification screen.
    void signIn()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(MenuTrigger, trigger);
        QVERIFY2(m_station->setOperator(OperatorName, OperatorPassword),
                 qPrintable(m_station->error()));
        STEP(startStation());
        STEP(openAboutBox(trigger));
        STEP(confirmAboutBox());
        // OK's Enter action refused the empty fields.
        STEP(expectSignedIn(false));

        QVERIFY(m_input->click(inWindow(UserOrCodeField)));
        QVERIFY(m_input->type(name));
        QVERIFY(m_input->click(inWindow(PasswordOrNameField)));
        QVERIFY(m_input->type(password));
        QVERIFY(press({QStringLiteral("Return")}));
        STEP(expectSignedIn(false));
        QVERIFY(m_input->visibleWindows(ApplicationTitle).isEmpty()); // and said nothing

        // The name is typed over; the password goes into a field that must be empty again,
        // clicked into, not tabbed into (which would select what is left in it).
        QVERIFY(m_input->click(inWindow(UserOrCodeField)));
        QVERIFY(press({QStringLiteral("End"), QStringLiteral("shift+Home")}));
        QVERIFY(m_input->type(OperatorName));
        QVERIFY(m_input->click(inWindow(PasswordOrNameField)));
        QVERIFY(m_input->type(OperatorPassword));
        QVERIFY(press({QStringLiteral("Return")}));
        STEP(expectSignedIn(true));

        // Esc on the identification screen closes the station.
        QVERIFY(press({QStringLiteral("Escape")}));
        QVERIFY2(m_station->waitForNormalExit(WaitMs), why(QStringLiteral("Esc did not close")));
        QVERIFY2(m_desktop->isMapped(m_dock), "the panel was not shown again");
        QVERIFY(m_station->reportFiles().isEmpty());
    }

    // Whatever the respondent presses (Tab to the hidden sign-in's exit button and Space, Esc,
    // letters on the thank-you screen), the station goes on, and the run keeps its code.
    void respondentKeysKeepTheRun()
    {
        STEP(startStation());
        STEP(openAboutBox(MenuTrigger::AltSpace));
        STEP(confirmAboutBox());
        QVERIFY(m_input->type(QStringLiteral("E2E-5")));
        QVERIFY(press({QStringLiteral("Tab")}));
        QVERIFY(m_input->type(QStringLiteral("Сидоров С.С.")));
        QVERIFY(press({QStringLiteral("Return")}));
        STEP(waitForRunStart());

        const QString space = QStringLiteral("space");
        QStringList keys;
        for (const int tabs : {4, 13})
            keys << QStringList(tabs, QStringLiteral("Tab")) << space;
        keys << QStringList(4, QStringLiteral("shift+Tab")) << space << QStringLiteral("Escape");
        QVERIFY(press(keys));
        for (int step = 0; step <= 36; ++step)
            QVERIFY(press({QStringLiteral("1"), QStringLiteral("Return")}));
        QVERIFY(press({QStringLiteral("Return")}));
        const QString reportPath = m_station->reportPath(QStringLiteral("E2E-5"));
        QVERIFY2(waitUntil([&] { return QFile::exists(reportPath); }),
                 why(QStringLiteral("the run did not reach its finish")));

        QVERIFY(m_input->type(QStringLiteral("xyz")));
        QVERIFY(press(QStringList(5, QStringLiteral("Tab"))
                      << space << QStringLiteral("Escape") << QStringLiteral("Return")));
        STEP(waitForStation());
        QVERIFY2(m_station->isRunning(), why(QStringLiteral("a key ended the station")));
        QCOMPARE(m_station->reportFiles(), QStringList{QStringLiteral("Results/E2E-5.ZK.txt")});
        QCOMPARE(ReportFile::read(reportPath).lines.value(1), QStringLiteral("E2E-5"));
        STEP(closeStation());
    }

    void windowStaysMaximised_data()
    {
        QTest::addColumn<QString>("attempt");
        QTest::newRow("the window manager restores it") << QStringLiteral("restore");
        QTest::newRow("restored and given a smaller size") << QStringLiteral("resize");
        QTest::newRow("minimised") << QStringLiteral("minimise");
        QTest::newRow("a double click on the title") << QStringLiteral("double click");
    }

    // Under a window manager (openbox) the window is maximised, its frame fills the screen, and
    // whatever would restore, shrink or minimise it, it is maximised again within a second.
    void windowStaysMaximised()
    {
        QFETCH(QString, attempt);
        if (QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty())
            QSKIP("needs openbox");
        STEP(startOpenbox());

        QVERIFY2(m_station->start(m_server->displayName()), qPrintable(m_station->error()));
        QVERIFY2(waitUntil([&] { return !m_input->visibleWindows(MainWindowTitle).isEmpty(); }),
                 why(QStringLiteral("the main window did not appear")));
        m_window = m_input->visibleWindows(MainWindowTitle).first();
        QVERIFY2(waitUntil([&] { return m_desktop->isMaximised(m_window); }),
                 why(QStringLiteral("the window manager did not maximise the window")));
        QVERIFY(waitUntil(
            [&] { return m_desktop->frameArea(m_window) == QRect(QPoint(0, 0), m_screen); }));
        const QRect client = m_desktop->clientArea(m_window);

        if (attempt == QLatin1String("restore"))
            m_desktop->requestRestore(m_window);
        else if (attempt == QLatin1String("resize")) {
            m_desktop->requestRestore(m_window);
            m_desktop->requestGeometry(m_window, QRect(100, 100, 400, 300));
        } else if (attempt == QLatin1String("minimise"))
            m_desktop->requestMinimise(m_window);
        else
            QVERIFY(m_input->click(QPoint(640, client.top() / 2), 1, 2));
        QTest::qWait(300);
        QVERIFY2(waitUntil(
                     [&] {
                         return m_desktop->isMaximised(m_window) && m_desktop->isMapped(m_window) &&
                                m_desktop->clientArea(m_window) == client;
                     },
                     1000),
                 qPrintable(QStringLiteral("after %1: %2, client %3,%4 %5x%6")
                                .arg(attempt, QString::fromLatin1(
                                                  m_desktop->windowState(m_window).join(' ')))
                                .arg(m_desktop->clientArea(m_window).x())
                                .arg(m_desktop->clientArea(m_window).y())
                                .arg(m_desktop->clientArea(m_window).width())
                                .arg(m_desktop->clientArea(m_window).height())));

        m_desktop->requestClose(m_window);
        QVERIFY2(m_station->waitForNormalExit(WaitMs), why(QStringLiteral("it did not close")));
    }

    void desktopWithPanel_data()
    {
        QTest::addColumn<int>("signal"); // 0: closed by the window manager's close button
        QTest::newRow("closed") << 0;
        QTest::newRow("kill -9") << int(SIGKILL);
    }

    // A desktop as an operator has it: openbox and a tint2 panel. The station hides the panel
    // and is maximised over the whole screen; the window menu at the pointer, the About box as a
    // fixed dialog, the sign-in; however the station ends, the panel comes back.
    void desktopWithPanel()
    {
        QFETCH(int, signal);
        for (const char* program : {"openbox", "tint2"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
                QSKIP("needs openbox and tint2");
        }
        STEP(startOpenbox());
        startOnDesktop(QStringLiteral("tint2"), {});
        XDesktop::Window panel = 0;
        QVERIFY2(waitUntil([&] {
                     // Not the test's own panel, which reserves nothing.
                     panel = 0;
                     for (const XDesktop::Window dock : m_desktop->managedDocks())
                         panel = dock != m_dock ? dock : panel;
                     return panel && m_desktop->isMapped(panel) &&
                            m_desktop->workArea().height() < m_screen.height();
                 }),
                 "tint2's panel did not come up");
        const QRect withPanel = m_desktop->workArea();
        QVERIFY2(m_station->setOperator(OperatorName, OperatorPassword),
                 qPrintable(m_station->error()));

        STEP(startManagedStation(false));
        QVERIFY2(!m_desktop->isMapped(panel), "the panel is still shown");
        QCOMPARE(m_desktop->workArea(), QRect(QPoint(0, 0), m_screen));

        STEP(openAboutBox(MenuTrigger::RightClick));
        // A fixed dialog: it cannot be resized or maximised, nor asks to be minimised (openbox
        // shows its own minimise button on every dialog whatever the window asks).
        const XDesktop::Window about = m_input->visibleWindows(AboutTitle).value(0);
        const QList<QByteArray> actions = m_desktop->allowedActions(about);
        for (const char* action : {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                                   "_NET_WM_ACTION_MAXIMIZE_VERT"})
            QVERIFY2(!actions.contains(action), action);
        QVERIFY(actions.contains("_NET_WM_ACTION_CLOSE"));
        constexpr unsigned long MotifMinimise = 8;
        constexpr unsigned long MotifMaximise = 16;
        QCOMPARE(m_desktop->motifFunctions(about) & (MotifMinimise | MotifMaximise), 0UL);
        STEP(confirmAboutBox());

        QVERIFY(m_input->click(inWindow(UserOrCodeField)));
        QVERIFY(m_input->type(OperatorName));
        QVERIFY(m_input->click(inWindow(PasswordOrNameField)));
        QVERIFY(m_input->type(OperatorPassword));
        QVERIFY(press({QStringLiteral("Return")}));
        STEP(expectSignedIn(true));
        QVERIFY2(!m_desktop->isMapped(panel), "the panel came back while the station runs");

        if (signal == 0) {
            m_desktop->requestClose(m_window);
            QVERIFY2(m_station->waitForNormalExit(WaitMs), why(QStringLiteral("it did not close")));
        } else {
            m_station->sendSignal(signal);
            QVERIFY(m_station->waitForEnd(WaitMs));
        }
        QVERIFY2(waitUntil([&] { return m_desktop->isMapped(panel); }, 1000),
                 why(QStringLiteral("the panel stayed hidden")));
        QVERIFY(waitUntil([&] { return m_desktop->workArea() == withPanel; }));
    }

    void runKeptInFront_data()
    {
        QTest::addColumn<QString>("attempt"); // keys as xdotool takes them, or "unmap"
        QTest::addColumn<bool>("running");    // a run goes on
        QTest::newRow("show the desktop (Super+D)") << QStringLiteral("super+d") << true;
        QTest::newRow("the next desktop (Ctrl+Alt+Right)")
            << QStringLiteral("ctrl+alt+Right") << true;
        QTest::newRow("another window (Alt+Tab)") << QStringLiteral("alt+Tab") << true;
        QTest::newRow("unmapped by another program") << QStringLiteral("unmap") << true;
        QTest::newRow("unmapped, no window manager") << QStringLiteral("unmap, bare") << true;
        QTest::newRow("show the desktop before the sign-in") << QStringLiteral("super+d") << false;
    }

    // While a run goes on the window is on every desktop, and whatever hides it or takes the
    // keyboard away (openbox's keys, another program), within a second it is back on the
    // screen with the keyboard, and the respondent's next key counts. Before the sign-in the
    // operator's desktop is not fought.
    void runKeptInFront()
    {
        QFETCH(QString, attempt);
        QFETCH(bool, running);
        // A bare kiosk session has no window manager: no desktops, no active window.
        const bool managed = !attempt.endsWith(QLatin1String(", bare"));
        if (managed && QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty())
            QSKIP("needs openbox");
        if (managed) {
            STEP(startOpenbox());
            m_desktop->makeNormalWindow("another program");
            STEP(startManagedStation(false));
        } else {
            STEP(startStation());
        }
        const auto inFront = [&] {
            return m_desktop->isOnScreen(m_window) &&
                   (managed ? m_desktop->activeWindow() : m_input->focusedWindow()) == m_window;
        };
        const QString code = QStringLiteral("E2E-F");
        if (running) {
            STEP(answerUntil(code, QStringLiteral("Кузнецова Е.Е."), 0, false));
            if (managed)
                QCOMPARE(m_desktop->desktopOf(m_window), 0xFFFFFFFFLL);
        }
        STEP(waitForStation());
        QVERIFY(waitUntil(inFront));

        if (attempt.startsWith(QLatin1String("unmap")))
            m_desktop->unmap(m_window);
        else
            QVERIFY(press({attempt}));
        if (!running) {
            QVERIFY2(waitUntil([&] { return !m_desktop->isOnScreen(m_window); }, 2000),
                     "openbox did not show the desktop");
            QTest::qWait(1500);
            QVERIFY2(!m_desktop->isOnScreen(m_window), "the station came back before a run");
            m_desktop->requestClose(m_window);
            QVERIFY2(m_station->waitForNormalExit(WaitMs), why(QStringLiteral("it did not close")));
            return;
        }
        QTest::qWait(100);
        QVERIFY2(waitUntil(inFront, 1500),
                 why(QStringLiteral("the station did not come back in front: %1, active %2")
                         .arg(QString::fromLatin1(m_desktop->windowState(m_window).join(' ')))
                         .arg(m_desktop->activeWindow(), 0, 16)));
        QVERIFY(press({QStringLiteral("4")}));
        STEP(waitForJournal(code, QStringLiteral("\tшаг 0\tвыбран балл 4\tклавиша")));
        STEP(closeStation());
    }

    void panelThatCannotBeHidden_data()
    {
        QTest::addColumn<QString>("configuration"); // openbox's, see startOpenbox
        QTest::addColumn<bool>("window");           // a panel window that is no dock
        QTest::newRow("a panel window that is no dock, kept above") << QString() << true;
        QTest::newRow("room kept with no window (as a shell's own top bar)")
            << QStringLiteral("<margins><top>27</top></margins>") << false;
    }

    // Where the desktop keeps room for a panel the station cannot hide, the window goes full
    // screen over the whole screen, above the panel (openbox keeps such panels above normal
    // windows), and stays so; the panel is left as it was.
    void panelThatCannotBeHidden()
    {
        QFETCH(QString, configuration);
        QFETCH(bool, window);
        if (QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty())
            QSKIP("needs openbox");
        STEP(startOpenbox(configuration));
        constexpr unsigned long PanelColour = 0xff00ff;
        const XDesktop::Window panel = window ? m_desktop->makeReservingWindow(PanelColour) : 0;
        QVERIFY2(waitUntil([&] { return m_desktop->workArea().height() < m_screen.height(); }),
                 "no room was kept for the panel");
        const QPoint inPanel = window ? QPoint(m_screen.width() / 2, m_screen.height() - 10)
                                      : QPoint(m_screen.width() / 2, 10);
        if (window)
            QVERIFY(waitUntil([&] { return m_desktop->pixel(inPanel) == PanelColour; }));

        STEP(startManagedStation(true));
        QVERIFY2(waitUntil([&] { return m_desktop->pixel(inPanel) != PanelColour; }),
                 "the panel is above the station's window");
        // The window manager's full-screen key: the station takes its full screen back.
        m_desktop->requestLeaveFullScreen(m_window);
        QTest::qWait(300);
        QVERIFY2(waitUntil(
                     [&] {
                         return m_desktop->windowState(m_window).contains(
                                    "_NET_WM_STATE_FULLSCREEN") &&
                                m_desktop->frameArea(m_window) == QRect(QPoint(0, 0), m_screen);
                     },
                     1000),
                 why(QStringLiteral("the station left full screen")));
        STEP(openAboutBox(MenuTrigger::RightClick));
        STEP(confirmAboutBox());

        m_desktop->requestClose(m_window);
        QVERIFY2(m_station->waitForNormalExit(WaitMs), why(QStringLiteral("it did not close")));
        if (window)
            QVERIFY(m_desktop->isMapped(panel));
    }

    void panelComesBack_data()
    {
        QTest::addColumn<int>("signal"); // 0: closed by the window manager's close button
        QTest::newRow("closed") << 0;
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("crash (SIGSEGV)") << int(SIGSEGV);
        QTest::newRow("abort (SIGABRT)") << int(SIGABRT);
        QTest::newRow("kill -9") << int(SIGKILL);
    }

    // However the station's process ends, the panel it hid is mapped again within a second.
    void panelComesBack()
    {
        QFETCH(int, signal);
        STEP(startStation());
        STEP(waitForStation());
        if (signal == 0)
            m_desktop->requestClose(m_window);
        else
            m_station->sendSignal(signal);
        QVERIFY2(m_station->waitForEnd(WaitMs), "the station did not end");
        QElapsedTimer sinceEnd;
        sinceEnd.start();
        QVERIFY2(waitUntil([&] { return m_desktop->isMapped(m_dock); }, 1000),
                 why(QStringLiteral("the panel stayed hidden")));
        QVERIFY(sinceEnd.elapsed() < 1000);
    }

    // When the guardian went down with the station (a power cut, say), the next start takes over
    // what the record names: once it closes, the panel is back.
    void nextStartGivesBackWhatWasLeftHidden()
    {
        STEP(startStation());
        STEP(waitForStation());
        const QList<qint64> guardians = m_station->children();
        QCOMPARE(guardians.size(), 1);
        ::kill(static_cast<pid_t>(guardians.first()), SIGKILL);
        m_station->sendSignal(SIGKILL);
        QVERIFY(m_station->waitForEnd(WaitMs));
        QTest::qWait(500);
        QVERIFY2(!m_desktop->isMapped(m_dock), "the panel came back with no one to bring it");

        STEP(startStation());
        STEP(closeStation());
    }

    void layoutFollowsTheField_data()
    {
        QTest::addColumn<bool>("byTab"); // else by clicks
        QTest::newRow("fields entered by Tab and Shift+Tab") << true;
        QTest::newRow("fields entered by clicks") << false;
    }

    // The respondent's code is typed in English and the name in Russian, by the same keys of the
    // keyboard, whichever way each field is entered: the report's file takes the Latin code.
    // Every key goes through XTEST as it is (xdotool's keys would lock a group of their own
    // for a moment).
    void layoutFollowsTheField()
    {
        QFETCH(bool, byTab);
        STEP(startStation());
        STEP(openAboutBox(MenuTrigger::RightClick));
        STEP(confirmAboutBox());
        // The code's field has the focus; the keys T, 0, 0, 3.
        m_desktop->pressKeys({"shift+t", "0", "0", "3"});
        if (byTab)
            m_desktop->pressKeys({"Tab"});
        else
            QVERIFY(m_input->click(inWindow(PasswordOrNameField)));
        // The layout follows at once, before a person's next key.
        QVERIFY2(waitUntil([&] { return m_desktop->lockedGroup() == 1; }, 500),
                 "the name's field is not in Russian");
        // The keys C, B, L, J, H, J, D: «Сидоров» on the Russian layout.
        m_desktop->pressKeys({"shift+c", "b", "l", "j", "h", "j", "d"});
        if (byTab)
            m_desktop->pressKeys({"shift+Tab"});
        else
            QVERIFY(m_input->click(inWindow(UserOrCodeField)));
        QVERIFY2(waitUntil([&] { return m_desktop->lockedGroup() == 0; }, 500),
                 "the code's field is not in English again");
        // Back in the code's field: the key X after the code.
        m_desktop->pressKeys({"End", "x"});
        m_desktop->pressKeys({"Return"});
        STEP(waitForRunStart());
        const QString journal =
            m_station->resultsFolder() + QStringLiteral("/T003x.ZK.open.journal.txt");
        QVERIFY2(waitUntil([&] { return !textLines(journal).isEmpty(); }),
                 why(QStringLiteral("no journal of the code T003x: %1")
                         .arg(QDir(m_station->resultsFolder()).entryList().join(' '))));
        QVERIFY2(textLines(journal).first().contains(QStringLiteral("Сидоров")),
                 qPrintable(textLines(journal).first()));
        STEP(closeStation());
    }

    void keyboardGivenBack_data()
    {
        QTest::addColumn<QString>("keymap");
        QTest::addColumn<int>("group");   // locked when the station starts
        QTest::addColumn<int>("signal");  // 0: closed by the window manager's close button
        QTest::addColumn<int>("russian"); // the group the name is typed in
        QTest::newRow("us alone, closed") << QStringLiteral("us") << 0 << 0 << 1;
        QTest::newRow("us alone, kill -9") << QStringLiteral("us") << 0 << int(SIGKILL) << 1;
        QTest::newRow("us and de, German active") << QStringLiteral("us,de") << 1 << 0 << 2;
        QTest::newRow("us and ru, English active") << QStringLiteral("us,ru") << 0 << 0 << 1;
    }

    // Where the desktop has no Russian layout, the station adds one for its own life, so the
    // name can be typed in Cyrillic; however it ends, the keyboard has the layouts and the group
    // it had before.
    void keyboardGivenBack()
    {
        QFETCH(QString, keymap);
        QFETCH(int, group);
        QFETCH(int, signal);
        QFETCH(int, russian);
        STEP(setKeymap(keymap, group));
        STEP(startStation());
        STEP(openAboutBox(MenuTrigger::RightClick));
        STEP(confirmAboutBox());
        m_desktop->pressKeys({"1", "2"});
        m_desktop->pressKeys({"Tab"});
        QVERIFY2(waitUntil([&] { return m_desktop->lockedGroup() == russian; }),
                 why(QStringLiteral("the name's field is in group %1 of %2")
                         .arg(m_desktop->lockedGroup())
                         .arg(QString::fromLatin1(m_desktop->layouts()))));
        QVERIFY(m_desktop->layouts().endsWith("ru"));
        m_desktop->pressKeys({"shift+c", "b", "l", "j", "h", "j", "d"});
        m_desktop->pressKeys({"Return"});
        STEP(waitForRunStart());
        const QString journal =
            m_station->resultsFolder() + QStringLiteral("/12.ZK.open.journal.txt");
        QVERIFY(waitUntil([&] { return !textLines(journal).isEmpty(); }));
        QVERIFY2(textLines(journal).first().contains(QStringLiteral("Сидоров")),
                 qPrintable(textLines(journal).first()));

        if (signal == 0) {
            STEP(closeStation());
        } else {
            m_station->sendSignal(signal);
            QVERIFY(m_station->waitForEnd(WaitMs));
        }
        QVERIFY2(waitUntil(
                     [&] {
                         return m_desktop->layouts() == keymap.toLatin1() &&
                                m_desktop->lockedGroup() == group;
                     },
                     2000),
                 qPrintable(QStringLiteral("the keyboard is left with %1, group %2")
                                .arg(QString::fromLatin1(m_desktop->layouts()))
                                .arg(m_desktop->lockedGroup())));
    }

    // One station per display: a second start says so in one box and ends; the first keeps the
    // panel hidden until it closes.
    void secondStationOnTheDisplay()
    {
        STEP(startStation());
        STEP(waitForStation());
        const std::unique_ptr<QProcess> second = m_station->startAnother(m_server->displayName());
        QVERIFY2(m_station->error().isEmpty(), qPrintable(m_station->error()));
        XDesktop::Window box = 0;
        QVERIFY2(waitUntil([&] {
                     box = windowOfType(ApplicationTitle, "_NET_WM_WINDOW_TYPE_DIALOG");
                     return box != 0 && m_input->focusedWindow() == box;
                 }),
                 "the second station showed no box");
        QCOMPARE(m_input->visibleWindows(MainWindowTitle).size(), 1);
        QTest::qWait(300);
        QDir().mkpath(QStringLiteral(ORIN_SCREENSHOTS));
        m_desktop->grabScreen().save(QStringLiteral(ORIN_SCREENSHOTS "/second-station.png"));
        QVERIFY(press({QStringLiteral("Return")}));
        QVERIFY2(second->waitForFinished(WaitMs), "the second station did not end");
        QCOMPARE(second->exitCode(), 1);
        QVERIFY2(!m_desktop->isMapped(m_dock), "the second station gave the panel back");
        QVERIFY(m_station->isRunning());
        STEP(closeStation());
    }

    void displayOption_data()
    {
        QTest::addColumn<int>("signal"); // 0: closed by the window manager's close button
        QTest::newRow("closed") << 0;
        QTest::newRow("kill -9") << int(SIGKILL);
    }

    // `-display NAME` takes every request there, whatever DISPLAY says: the panel, the keyboard
    // layouts, the pointer, and the guardian's giving the panel back.
    void displayOption()
    {
        QFETCH(int, signal);
        STEP(startStation(
            {QStringLiteral("DISPLAY=")},
            {QStringLiteral("-display"), QString::fromLatin1(m_server->displayName())}));
        STEP(answerUntil(QStringLiteral("E2E-D"), QStringLiteral("Петров П.П."), 0, false));
        if (signal == 0) {
            STEP(closeStation());
            return;
        }
        m_station->sendSignal(signal);
        QVERIFY(m_station->waitForEnd(WaitMs));
        QVERIFY2(waitUntil([&] { return m_desktop->isMapped(m_dock); }, 2000),
                 "the guardian did not give the panel back");
    }

    void killedRunIsRecovered_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("chosen");
        // Where the stopping station kills itself in the final save: before the rename to a
        // name with this end.
        QTest::addColumn<QString>("killAt");
        QTest::addColumn<QString>("where"); // empty: the run is not interrupted
        QTest::newRow("the example") << 0 << true << QString()
                                     << QStringLiteral("на примере части 1, балл выбран, но не "
                                                       "подтверждён; ответов дано: 0 из 36");
        QTest::newRow("item 1") << 1 << false << QString()
                                << QStringLiteral("на вопросе 1 (часть 1); ответов дано: 0 из 36");
        QTest::newRow("part 1, a choice changed")
            << 10 << true << QString()
            << QStringLiteral("на вопросе 10 (часть 1), балл выбран, но не подтверждён; ответов "
                              "дано: 10 из 36");
        QTest::newRow("part 2") << 23 << false << QString()
                                << QStringLiteral(
                                       "на вопросе 23 (часть 2); ответов дано: 22 из 36");
        QTest::newRow("part 3") << 30 << true << QString()
                                << QStringLiteral("на вопросе 30 (часть 3), балл выбран, но не "
                                                  "подтверждён; ответов дано: 30 из 36");
        QTest::newRow("part 4") << 35 << false << QString()
                                << QStringLiteral(
                                       "на вопросе 35 (часть 4); ответов дано: 34 из 36");
        QTest::newRow("the personal data")
            << 37 << false << QString()
            << QStringLiteral("на личных данных; ответов дано: 36 из 36");
        QTest::newRow("the final save, before the report has its name")
            << 38 << false << QStringLiteral(".ZK.txt")
            << QStringLiteral("прохождение закончено, но отчёт не был сохранён; ответов дано: 36 "
                              "из 36");
        QTest::newRow("the final save, the report saved")
            << 38 << false << QStringLiteral(".ZK.times.csv") << QString();
    }

    // kill -9 anywhere in a run: the next start recovers exactly what was given, tells the
    // operator after the sign-in, and the start after it recovers nothing again. A run killed
    // once its report was saved is a finished run: its times are written and no more.
    void killedRunIsRecovered()
    {
        QFETCH(int, step);
        QFETCH(bool, chosen);
        QFETCH(QString, killAt);
        QFETCH(QString, where);
        const QString code = QStringLiteral("E2E-9");
        m_station = std::make_unique<StationInstall>(
            StationInstall::CopyOf{QStringLiteral(ORIN_STOPPING_STATION)});
        STEP(startStation({QStringLiteral("ORIN_E2E_KILL_AT_RENAME=") + killAt}));
        STEP(answerUntil(code, QStringLiteral("Иванова А.Б."), std::min(step, 37), chosen));
        const QList<Answer> answers = roadAnswers();
        if (step >= Resource::PersonalDataStep) {
            QVERIFY(m_input->click(inWindow(radioItem(SexGroup, 1, 2))));
            QVERIFY(m_input->click(inWindow(PositionField)));
            QVERIFY(press({QStringLiteral("End"), QStringLiteral("shift+Home")}));
            QVERIFY(m_input->type(QStringLiteral("Инженер")));
            STEP(waitForJournal(code, QStringLiteral("\tНазвание занимаемой должности: Инженер")));
        } else if (chosen) {
            STEP(waitForJournal(code, QStringLiteral("\tшаг %1\tвыбран балл %2\t%3")
                                          .arg(step)
                                          .arg(step == 0 ? 4 : Points.at(step - 1))
                                          .arg(inputWord(answers.at(step).pick))));
        } else {
            // The step's first frame on the display comes after its showing.
            STEP(waitForJournal(code, QStringLiteral("\tшаг %1\tкадр на дисплее").arg(step)));
        }
        if (step > Resource::PersonalDataStep) {
            QVERIFY(press({QStringLiteral("Return")}));
            QVERIFY2(m_station->waitForEnd(WaitMs), why(QStringLiteral("the save did not stop")));
        } else {
            m_station->sendSignal(SIGKILL);
            QVERIFY(m_station->waitForEnd(WaitMs));
        }

        STEP(startStation());
        STEP(signInExpectingBox(!where.isEmpty()));
        const QMap<QString, QByteArray> recovered = resultFiles();
        const QString results = m_station->resultsFolder() + QLatin1Char('/');
        if (where.isEmpty()) {
            QCOMPARE(recovered.keys(), (QStringList{code + QStringLiteral(".ZK.journal.txt"),
                                                    code + QStringLiteral(".ZK.times.csv"),
                                                    code + QStringLiteral(".ZK.txt")}));
            const ReportFile report = ReportFile::read(results + code + QStringLiteral(".ZK.txt"));
            QVERIFY2(report.problem.isEmpty(), qPrintable(report.problem));
            QCOMPARE(report.lines.mid(report.lines.size() - 36), expectedAnswerLines());
            STEP(checkTimes(results + code + QStringLiteral(".ZK.times.csv")));
        } else {
            QCOMPARE(recovered.keys(),
                     (QStringList{code + QStringLiteral(".ZK.interrupted.journal.txt"),
                                  code + QStringLiteral(".ZK.interrupted.times.csv"),
                                  code + QStringLiteral(".ZK.interrupted.txt")}));
            const ReportFile report =
                ReportFile::read(results + code + QStringLiteral(".ZK.interrupted.txt"));
            QVERIFY2(report.problem.isEmpty(), qPrintable(report.problem));
            QCOMPARE(report.lines.value(1), code);
            QCOMPARE(report.lines.last(), QStringLiteral("Прохождение прервано: ") + where);
            const int answered = step > 36 ? 36 : chosen ? step : step - 1;
            QStringList given = expectedAnswerLines().mid(0, std::max(answered, 0));
            while (given.size() < 36)
                given << QStringLiteral("    0");
            QCOMPARE(report.lines.mid(report.lines.size() - 37, 36), given);
            if (step >= Resource::PersonalDataStep) {
                QVERIFY(report.lines.contains(QStringLiteral(" Пол - Женский")));
                QVERIFY(report.lines.contains(
                    QStringLiteral("        Название занимаемой должности - Инженер")));
            }
        }
        STEP(closeStation());

        // Once recovered, never again.
        STEP(startStation());
        STEP(signInExpectingBox(false));
        QCOMPARE(resultFiles(), recovered);
        STEP(closeStation());
    }

    void aboutBoxDuringARun_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<MenuTrigger>("trigger");
        QTest::addColumn<int>("closing");
        QTest::newRow("the example, a right click, OK")
            << 0 << MenuTrigger::RightClick << int(AboutClosing::Ok);
        QTest::newRow("step 3, the Menu key, OK")
            << 3 << MenuTrigger::MenuKey << int(AboutClosing::Ok);
        QTest::newRow("step 3, Shift+F10, Esc")
            << 3 << MenuTrigger::ShiftF10 << int(AboutClosing::Escape);
        QTest::newRow("step 3, the Menu key, the close box")
            << 3 << MenuTrigger::MenuKey << int(AboutClosing::CloseBox);
    }

    // The window menu during a run: "О программе", then Return, Return, Return shows the About
    // box, closes it and goes on from the same step with the same choice; the run is never
    // started again (one journal, one opening line).
    void aboutBoxDuringARun()
    {
        QFETCH(int, step);
        QFETCH(MenuTrigger, trigger);
        QFETCH(int, closing);
        const QString code = QStringLiteral("E2E-A");
        STEP(startStation());
        STEP(answerUntil(code, QStringLiteral("Иванова А.Б."), step, true));
        const int point = step == 0 ? 4 : Points.at(step - 1);
        STEP(waitForJournal(code, QStringLiteral("\tшаг %1\tвыбран балл %2\t%3")
                                      .arg(step)
                                      .arg(point)
                                      .arg(inputWord(roadAnswers().at(step).pick))));

        STEP(openAboutBox(trigger));
        switch (AboutClosing(closing)) {
        case AboutClosing::Ok:
            QVERIFY(press({QStringLiteral("Return")}));
            break;
        case AboutClosing::Escape:
            QVERIFY(press({QStringLiteral("Escape")}));
            break;
        case AboutClosing::CloseBox:
            m_desktop->requestClose(m_input->visibleWindows(AboutTitle).value(0));
            break;
        }
        QVERIFY2(waitUntil([&] { return m_input->visibleWindows(AboutTitle).isEmpty(); }),
                 why(QStringLiteral("the About box stayed")));
        QVERIFY2(waitUntil([&] { return m_input->focusedWindow() == m_window; }),
                 why(QStringLiteral("the main window did not take the keys back")));
        // The choice is still there: Return goes on to the next step.
        QVERIFY(press({QStringLiteral("Return")}));
        STEP(waitForJournal(code, QStringLiteral("\tшаг %1\tкадр на дисплее").arg(step + 1)));

        const QStringList journals =
            QDir(m_station->resultsFolder()).entryList({QStringLiteral("*journal*")}, QDir::Files);
        QCOMPARE(journals, QStringList{code + QStringLiteral(".ZK.open.journal.txt")});
        const QStringList lines =
            textLines(m_station->resultsFolder() + QLatin1Char('/') + journals.value(0));
        QCOMPARE(lines.filter(QStringLiteral("\tначало\t")).size(), 1);
        QCOMPARE(lines.filter(QStringLiteral("\tшаг %1\tна экране").arg(step)).size(), 1);
        STEP(closeStation());
    }

    void placeholderGivesWayToTyping_data()
    {
        QTest::addColumn<QStringList>("into"); // the keys after the click into the first field
        QTest::newRow("typed after the click") << QStringList();
        QTest::newRow("the arrow keys first")
            << QStringList{QStringLiteral("Left"), QStringLiteral("Left")};
        QTest::newRow("Home first") << QStringList{QStringLiteral("Home")};
    }

    // The personal data's "Text": a click into the field, then typing, reports only what was
    // typed; a field entered by Tab and an arrow key likewise; a field left alone keeps "Text".
    void placeholderGivesWayToTyping()
    {
        QFETCH(QStringList, into);
        const QString code = QStringLiteral("E2E-T");
        STEP(startStation());
        STEP(answerEverything(code, QStringLiteral("Петров П.П.")));
        QVERIFY(m_input->click(inWindow(BusinessEducationField)));
        if (!into.isEmpty())
            QVERIFY(press(into));
        QVERIFY(m_input->type(QStringLiteral("да")));
        QVERIFY(press({QStringLiteral("Tab"), QStringLiteral("Right")}));
        QVERIFY(m_input->type(QStringLiteral("нет")));
        QVERIFY(press({QStringLiteral("Return")}));

        const QString reportPath = m_station->reportPath(code);
        QVERIFY2(waitUntil([&] { return QFile::exists(reportPath); }),
                 why(QStringLiteral("no report")));
        STEP(closeStation());
        const QStringList lines = ReportFile::read(reportPath).lines;
        const qsizetype texts =
            lines.indexOf(QRegularExpression(QStringLiteral("Наличие образования.*")));
        QCOMPARE(lines.mid(texts, 3),
                 (QStringList{QStringLiteral("Наличие образования в области бизнеса - да"),
                              QStringLiteral("               Наличие ученой степени - нет"),
                              QStringLiteral("        Название занимаемой должности - Text")}));
    }

    // A results folder that cannot be written: the operator is told at the sign-in, in one box,
    // and the run's files go to the user's data folder under the run's code; from the example
    // to the thank-you no box covers the screen or takes a key (the first digit on the example
    // counts).
    void resultsFolderThatCannotBeWritten()
    {
        const QString code = QStringLiteral("E2E-R");
        QFile blocker(m_station->resultsFolder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        STEP(startStation());
        STEP(openAboutBox(MenuTrigger::RightClick));
        STEP(confirmAboutBox());
        XDesktop::Window box = 0;
        QVERIFY2(waitUntil([&] {
                     box = windowOfType(ApplicationTitle, "_NET_WM_WINDOW_TYPE_DIALOG");
                     return box != 0 && m_input->focusedWindow() == box;
                 }),
                 why(QStringLiteral("the sign-in told nothing of the results folder")));
        QVERIFY(press({QStringLiteral("Return")}));
        QVERIFY(waitUntil(
            [&] { return windowOfType(ApplicationTitle, "_NET_WM_WINDOW_TYPE_DIALOG") == 0; }));

        QVERIFY(m_input->type(code));
        QVERIFY(press({QStringLiteral("Tab")}));
        QVERIFY(m_input->type(QStringLiteral("Петров П.П.")));
        QVERIFY(press({QStringLiteral("Return")}));
        STEP(waitForRunStart());
        // The first key of the example, then every step by keys.
        for (int step = 0; step <= Resource::LastQuestionStep; ++step)
            QVERIFY(press({QStringLiteral("2"), QStringLiteral("Return")}));
        QVERIFY(press({QStringLiteral("Return")}));
        const auto saved = [&] {
            return m_station->reportFiles().filter(QStringLiteral("/") + code +
                                                   QStringLiteral(".ZK.txt"));
        };
        QVERIFY2(waitUntil([&] { return saved().size() == 1; }),
                 why(QStringLiteral("no report under its code; found: %1")
                         .arg(m_station->reportFiles().join(QStringLiteral(", ")))));
        STEP(waitForStation());
        QVERIFY2(windowOfType(ApplicationTitle, "_NET_WM_WINDOW_TYPE_DIALOG") == 0,
                 why(QStringLiteral("a box covers the thank-you screen")));
        STEP(closeStation());
        QCOMPARE(m_station->reportFiles(), saved());
        const QStringList lines =
            ReportFile::read(QFileInfo(m_station->resultsFolder()).dir().filePath(saved().value(0)))
                .lines;
        QCOMPARE(lines.value(1), code);
        QCOMPARE(lines.mid(lines.size() - 36), QStringList(36, QStringLiteral("    2")));
    }

    void refusedCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("device name") << QStringLiteral("CON");
        QTest::newRow("path separator") << QStringLiteral("a/b");
    }

    // A code that cannot name a report file is refused before the questionnaire, with the focus
    // left in the code field; a good code then starts the run. A run closed half-way leaves no
    // report.
    void refusedCode()
    {
        QFETCH(QString, code);
        STEP(startStation());
        STEP(openAboutBox(MenuTrigger::RightClick));
        STEP(confirmAboutBox());
        QVERIFY(m_input->type(code));
        QVERIFY(press({QStringLiteral("Tab")}));
        QVERIFY(m_input->type(QStringLiteral("Петров П.П.")));
        QVERIFY(press({QStringLiteral("Return")}));

        XDesktop::Window box = 0;
        QVERIFY2(waitUntil([&] {
                     box = windowOfType(ApplicationTitle, "_NET_WM_WINDOW_TYPE_DIALOG");
                     return box != 0 && m_input->focusedWindow() == box;
                 }),
                 why(QStringLiteral("no error box for the code %1").arg(code)));
        QVERIFY(press({QStringLiteral("Return")}));
        QVERIFY2(waitUntil([&] {
                     return windowOfType(ApplicationTitle, "_NET_WM_WINDOW_TYPE_DIALOG") == 0;
                 }),
                 why(QStringLiteral("Enter did not close the error box")));
        QVERIFY(m_input->pointer() != QPoint(0, 0));

        QStringList erase;
        for (int n = 0; n < code.size(); ++n)
            erase << QStringLiteral("BackSpace");
        QVERIFY(press(erase));
        QVERIFY(m_input->type(QStringLiteral("E2E-3")));
        QVERIFY(press({QStringLiteral("Return")}));
        STEP(waitForRunStart());

        // The example and the first question, then the window is closed.
        STEP(answer(0, Answer{3, Pick::Click, Next::EnterKey, {}}));
        STEP(answer(1, Answer{5, Pick::Key, Next::ContinueClick, {}}));
        STEP(closeStation());
        QCOMPARE(m_station->reportFiles(), QStringList());
    }
};

QTEST_GUILESS_MAIN(StationRoadTest)
#include "StationRoadTest.moc"
