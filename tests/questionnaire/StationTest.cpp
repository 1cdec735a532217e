#include "Station.h"

#include "FakePlatform.h"
#include "FixedClock.h"
#include "HeldErrorBox.h"
#include "RecordingErrorBox.h"
#include "RecordingRunReport.h"
#include "ResultsFolder.h"
#include "StationCore.h"

#include <QTest>

// Lets a StationEvent be a column of test data; it has to stand at global scope, before the first
// addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(StationEvent)

// The station's start-up, sign-in, identification and close, with a recording platform.
class StationTest : public QObject
{
    Q_OBJECT

    struct Rig
    {
        // Without an argument the credentials name no operator, and then empty entries pass the
        // sign-in.
        explicit Rig(OperatorCredentials c = {}) : credentials(std::move(c)) {}

        // Members are built in the order they are declared, so the fakes and the credentials must
        // stay above core, which is built from them, and core above the references into it.
        RecordingRunReport report;
        FixedClock clock;
        FakePlatform platform;
        RecordingErrorBox errors;
        OperatorCredentials credentials;
        StationCore core{StationPorts{report, clock, platform.platform(), credentials, errors}};
        SurveyState& state = core.state;
        ScreenModel& screen = core.screen;
        Station& station = core.station;

        void type(const QString& user, const QString& password)
        {
            station.setUserOrCode(user);
            station.setPasswordOrName(password);
        }
    };

    static OperatorCredentials operatorIvanova()
    {
        // Static, so the password is hashed once and the result reused by each test and row that
        // needs the operator.
        static const QByteArray hash = OperatorCredentials::hashPassword(QStringLiteral("s3cret"));
        return OperatorCredentials(QStringLiteral("ivanova"), hash);
    }

private slots:
    void formCreateInOrder_data()
    {
        QTest::addColumn<bool>("panelsHidden");
        QTest::newRow("every panel hidden") << true;
        QTest::newRow("a panel left on screen") << false;
    }

    // Where a panel stays on the screen, the window goes full screen over it.
    void formCreateInOrder()
    {
        QFETCH(bool, panelsHidden);
        Rig r;
        r.state.signInPassed = true;
        r.platform.panelsHidden = panelsHidden;
        r.station.start();
        QCOMPARE(
            r.platform.calls,
            (QStringList{QStringLiteral("sound ID_START"), QStringLiteral("layout English"),
                         QStringLiteral("menu О программе 1025"), QStringLiteral("taskbar hide")}));
        QVERIFY(!r.state.signInPassed);
        QCOMPARE(r.screen.front, FrontPanel::SignIn);
        QCOMPARE(r.screen.phase, ScreenPhase::SignIn);
        QCOMPARE(r.screen.fullScreen, !panelsHidden);
    }

    void taskbarComesBackOnce()
    {
        Rig r;
        r.station.start();
        r.platform.calls.clear();
        r.station.close();
        r.station.close(); // the application quitting after the close event
        QCOMPARE(r.platform.calls, (QStringList{QStringLiteral("taskbar show"),
                                                QStringLiteral("layouts given back")}));
    }

    void aboutCommandShowsTheBox()
    {
        Rig r;
        r.station.systemCommand(1024);
        QVERIFY(!r.screen.aboutVisible);
        r.station.systemCommand(AboutCommand);
        QVERIFY(r.screen.aboutVisible);
    }

    void okWithoutCredentialsPassesAtOnce()
    {
        Rig r;
        r.station.start();
        r.station.systemCommand(AboutCommand);
        r.platform.calls.clear();
        r.station.aboutOk();

        QVERIFY(!r.screen.aboutVisible);
        QVERIFY(r.screen.signIn.controlsShown);
        QVERIFY(r.state.signInPassed);
        QCOMPARE(r.screen.phase, ScreenPhase::Identification);
        // The code's field has the focus: English.
        QCOMPARE(r.platform.calls, QStringList{QStringLiteral("layout English")});
        QVERIFY(!r.screen.signIn.passwordMasked);
        QCOMPARE(r.screen.focus.target, FocusTarget::UserOrCode);
        // Every step of the action takes effect, the relabelling included.
        QCOMPARE(r.screen.signIn.userCaption, QStringLiteral("Введите код обследуемого"));
        QCOMPARE(r.screen.signIn.passwordCaption,
                 QStringLiteral("Введите Фамилию И.О. обследуемого"));
        QVERIFY(r.errors.errors.isEmpty());
    }

    // A damaged operator setting lets no one in; the operator is told once, when the sign-in
    // is on screen, what is wrong and how to repair it.
    void aDamagedSettingIsReportedOnceAndOpensNothing()
    {
        Rig r(OperatorCredentials(QStringLiteral("ivanova"), QByteArray()));
        r.station.start();
        r.station.confirm(); // Enter while the sign-in's controls are still hidden
        QVERIFY(r.errors.errors.isEmpty());
        r.station.aboutOk();
        r.type(QStringLiteral("ivanova"), QString());
        r.station.confirm();
        r.type(QString(), QString());
        r.station.confirm();

        QVERIFY(!r.state.signInPassed);
        QCOMPARE(r.errors.errors.size(), 1);
        QVERIFY2(r.errors.errors[0].contains(QStringLiteral("повреждена")) &&
                     r.errors.errors[0].contains(QStringLiteral("orin-operator set")),
                 qPrintable(r.errors.errors[0]));
    }

    // What became of the runs recovered at start-up is told once the sign-in has passed, with
    // an operator configured or not, and only once; arriving after the sign-in, at once.
    void recoveredRunsAreToldAfterTheSignIn()
    {
        Rig r(operatorIvanova());
        r.station.start();
        r.station.handle(StationEvent::interruptedRunsRecovered(QStringLiteral("код 5: x"), false));
        r.station.aboutOk();
        r.type(QStringLiteral("ivanova"), QStringLiteral("wrong"));
        r.station.confirm();
        QVERIFY(r.errors.information.isEmpty());
        r.type(QStringLiteral("ivanova"), QStringLiteral("s3cret"));
        r.station.confirm();
        QCOMPARE(r.errors.information, QStringList{QStringLiteral("код 5: x.")});
        r.type(QStringLiteral("5"), QStringLiteral("N"));
        r.station.confirm();
        QCOMPARE(r.errors.information.size(), 1);

        Rig late;
        late.station.aboutOk();
        late.station.handle(StationEvent::interruptedRunsRecovered(QStringLiteral("y"), true));
        QCOMPARE(late.errors.errors, QStringList{QStringLiteral("y.")});
        QVERIFY(late.errors.information.isEmpty());
    }

    void signIn_data()
    {
        QTest::addColumn<bool>("configured");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("passes");

        QTest::newRow("none configured, empty") << false << ""
                                                << "" << true;
        // Having no operator doesn't mean that anything passes: both entries must be empty.
        QTest::newRow("none configured, a name typed") << false << "x"
                                                       << "" << false;
        QTest::newRow("none configured, a password typed") << false << ""
                                                           << "x" << false;
        QTest::newRow("right name and password") << true << "ivanova"
                                                 << "s3cret" << true;
        // The trailing blank counts: the password is compared as typed, not trimmed.
        QTest::newRow("wrong password") << true << "ivanova"
                                        << "s3cret " << false;
        // The name is compared with its case, so "Ivanova" is not "ivanova".
        QTest::newRow("wrong name") << true << "Ivanova"
                                    << "s3cret" << false;
        QTest::newRow("empty entries") << true << ""
                                       << "" << false;
    }

    void signIn()
    {
        QFETCH(bool, configured);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, passes);
        Rig r(configured ? operatorIvanova() : OperatorCredentials());
        r.type(user, password);
        r.station.confirm();

        QCOMPARE(r.state.signInPassed, passes);
        if (passes) {
            QCOMPARE(r.screen.phase, ScreenPhase::Identification);
            QVERIFY(r.screen.signIn.userOrCode.isEmpty());
        } else {
            // A refusal clears the password only and shows nothing.
            QCOMPARE(r.screen.phase, ScreenPhase::SignIn);
            QCOMPARE(r.screen.signIn.userOrCode, user);
            QVERIFY(r.screen.signIn.passwordMasked);
            QCOMPARE(r.screen.focus.target, FocusTarget::PasswordOrName);
            QVERIFY(r.errors.errors.isEmpty());
        }
        QVERIFY(r.screen.signIn.passwordOrName.isEmpty());
    }

    void identification_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("starts");
        QTest::addColumn<int>("focus");
        QTest::addColumn<bool>("message");

        const int name = int(FocusTarget::PasswordOrName);
        const int code = int(FocusTarget::UserOrCode);
        const int answer = int(FocusTarget::AnswerBox);
        QTest::newRow("both filled") << "A-17"
                                     << "Петров П.П." << true << answer << false;
        QTest::newRow("a blank name counts as filled") << "A 1"
                                                       << " " << true << answer << false;
        // ".ZK.txt" follows the code in the file name, so a trailing blank or dot is kept.
        QTest::newRow("a code of blanks counts as filled") << "  "
                                                           << "Петров" << true << answer << false;
        QTest::newRow("a code ending in a dot") << "Цех 3."
                                                << "Петров" << true << answer << false;
        QTest::newRow("no name") << "A-17"
                                 << "" << false << name << false;
        QTest::newRow("no code") << ""
                                 << "Петров" << false << name << false;
        QTest::newRow("code with a slash") << "../A"
                                           << "Петров" << false << code << true;
        QTest::newRow("device name") << "NUL"
                                     << "Петров" << false << code << true;
        QTest::newRow("console input device") << "CONIN$"
                                              << "Петров" << false << code << true;
    }

    void identification()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(bool, starts);
        QFETCH(int, focus);
        QFETCH(bool, message);
        Rig r;
        r.station.confirm();
        r.type(code, name);
        r.station.confirm();

        QCOMPARE(r.screen.phase, starts ? ScreenPhase::Questionnaire : ScreenPhase::Identification);
        QCOMPARE(int(r.screen.focus.target), focus);
        QCOMPARE(r.report.calls.size(), starts ? 1 : 0);
        if (starts)
            QCOMPARE(r.report.calls.first(), QStringLiteral("header %1 %2").arg(code, name));
        QCOMPARE(r.errors.errors.size(), message ? 1 : 0);
    }

    void aboutBoxDuringARunKeepsTheStep_data()
    {
        QTest::addColumn<int>("step"); // 38: the thank-you screen
        QTest::addColumn<StationEvent>("closing");
        QTest::addColumn<bool>("closes");
        const StationEvent ok{StationEvent::AboutOk};
        const StationEvent closeBox{StationEvent::AboutClosed};
        const StationEvent escape{StationEvent::AboutEscape};
        QTest::newRow("the example, OK") << 0 << ok << true;
        QTest::newRow("the example, the close box") << 0 << closeBox << true;
        QTest::newRow("step 3, Esc") << 3 << escape << true;
        QTest::newRow("the personal data, OK") << 37 << ok << true;
        QTest::newRow("the thank-you, OK") << 38 << ok << true;
        QTest::newRow("the thank-you, Esc") << 38 << escape << true;
        QTest::newRow("step 3, the sign-in's Enter action")
            << 3 << StationEvent{StationEvent::Confirm} << false;
    }

    // From the example to the thank-you the About box may be opened, and whichever way it goes
    // the run stays at its step with its choice: no second Start, no second report header.
    void aboutBoxDuringARunKeepsTheStep()
    {
        QFETCH(int, step);
        QFETCH(StationEvent, closing);
        QFETCH(bool, closes);
        Rig r;
        r.station.aboutOk();
        r.type(QStringLiteral("7"), QStringLiteral("Сидоров"));
        r.station.confirm();
        while (r.state.step < step && r.screen.phase != ScreenPhase::Finished) {
            r.station.keyPressed(digitKey(2));
            r.station.keyPressed(EnterKey);
        }
        if (step < 37)
            r.station.keyPressed(digitKey(3));
        const ScreenPhase phase = r.screen.phase;
        const int pressed = r.screen.survey.scale.pressedPoint();
        const QStringList reportCalls = r.report.calls;

        r.station.systemCommand(AboutCommand);
        QVERIFY(r.screen.aboutVisible);
        r.station.handle(closing);
        QCOMPARE(r.screen.aboutVisible, !closes);
        r.station.aboutClosed();
        QCOMPARE(r.state.step, step);
        QCOMPARE(r.screen.phase, phase);
        QCOMPARE(r.screen.survey.scale.pressedPoint(), pressed);
        QCOMPARE(r.report.calls, reportCalls);
        QCOMPARE(r.report.calls.count(QStringLiteral("header 7 Сидоров")), 1);
    }

    // Before a run Esc leaves the About box where it is: the way into the sign-in is OK.
    void escapeKeepsTheAboutBoxBeforeARun()
    {
        Rig r;
        r.station.start();
        r.station.systemCommand(AboutCommand);
        r.station.aboutEscape();
        QVERIFY(r.screen.aboutVisible);
        QVERIFY(!r.state.signInPassed);
    }

    void keysDriveTheRun()
    {
        Rig r;
        r.station.keyPressed(EnterKey); // passes the empty sign-in
        r.type(QStringLiteral("7"), QStringLiteral("Сидоров"));
        r.station.keyPressed(EnterKey);
        QCOMPARE(r.screen.phase, ScreenPhase::Questionnaire);

        r.station.keyPressed(EnterKey); // nothing chosen yet
        QCOMPARE(r.state.step, 0);
        r.station.keyPressed(digitKey(6));
        QVERIFY(r.screen.survey.continueButton.enabled);
        r.station.keyPressed(EnterKey);
        for (int n = 1; n <= 36; ++n) {
            r.station.keyPressed(digitKey(3));
            QCOMPARE(r.state.run.answers[n], 3);
            r.station.keyPressed(EnterKey);
        }
        QCOMPARE(r.state.step, 37);
        r.station.keyPressed(EnterKey); // Enter twice after step 36 finishes at once
        QCOMPARE(r.screen.phase, ScreenPhase::Finished);
        r.station.keyPressed(EscapeKey);
        QVERIFY(!r.screen.closeRequested);
    }

    // The window keeps itself in front from the sign-in passed to the thank-you screen, however
    // the events come, and not once the station closes.
    void windowIsGuardedDuringTheRun()
    {
        Rig r;
        QList<bool>& guard = r.platform.guardSwitches;
        const auto key = [&](StationKey k) { r.station.handle(StationEvent::key(k)); };
        r.station.handle(StationEvent{StationEvent::Start});
        r.station.handle(StationEvent::systemCommand(AboutCommand));
        QCOMPARE(guard, QList<bool>{});
        r.station.handle(StationEvent{StationEvent::AboutOk});
        QCOMPARE(guard, QList<bool>{true});
        r.station.handle(StationEvent::userOrCodeTyped(QStringLiteral("7")));
        r.station.handle(StationEvent::passwordOrNameTyped(QStringLiteral("Сидоров")));
        key(EnterKey);
        for (int n = 0; n <= 36; ++n) {
            key(digitKey(1));
            key(EnterKey);
        }
        QCOMPARE(guard, QList<bool>{true});
        key(EnterKey);
        QCOMPARE(r.screen.phase, ScreenPhase::Finished);
        QCOMPARE(guard, (QList<bool>{true, false}));

        Rig closing;
        closing.station.handle(StationEvent{StationEvent::Start});
        closing.station.handle(StationEvent{StationEvent::AboutOk});
        closing.station.handle(StationEvent{StationEvent::Close});
        QCOMPARE(closing.platform.guardSwitches, (QList<bool>{true, false}));
    }

    void layoutFollowsTheField_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<int>("field"); // FocusTarget
        QTest::addColumn<QStringList>("calls");
        const QStringList english{QStringLiteral("layout English")};
        QTest::newRow("the operator's name") << false << int(FocusTarget::UserOrCode) << english;
        QTest::newRow("the password") << false << int(FocusTarget::PasswordOrName) << english;
        QTest::newRow("the respondent's code") << true << int(FocusTarget::UserOrCode) << english;
        QTest::newRow("the respondent's name") << true << int(FocusTarget::PasswordOrName)
                                               << QStringList{QStringLiteral("layout Russian")};
        QTest::newRow("no field") << true << int(FocusTarget::AnswerBox) << QStringList{};
    }

    void layoutFollowsTheField()
    {
        QFETCH(bool, signedIn);
        QFETCH(int, field);
        QFETCH(QStringList, calls);
        Rig r;
        r.station.handle(StationEvent{StationEvent::Start});
        if (signedIn)
            r.station.handle(StationEvent{StationEvent::AboutOk});
        r.platform.calls.clear();
        r.station.handle(StationEvent::fieldEntered(field));
        QCOMPARE(r.platform.calls, calls);
    }

    void escapeClosesOnTheSignInScreens()
    {
        Rig r;
        r.station.keyPressed(EscapeKey);
        QVERIFY(r.screen.closeRequested);
    }

    // Typing a field refused is heard and seen where it happened; the next accepted typing puts
    // the line back as it was.
    void refusedTypingIsNoticed()
    {
        Rig r;
        const QString notice = QString::fromUtf8(Station::RefusedTextNotice);
        r.station.aboutOk();
        r.platform.calls.clear();
        r.station.fieldTextRefused();
        QCOMPARE(r.platform.calls, QStringList{QStringLiteral("sound Beep")});
        QCOMPARE(r.screen.signIn.notice, notice);
        r.station.setUserOrCode(QStringLiteral("К-1"));
        QCOMPARE(r.screen.signIn.notice, QString());

        r.station.setPasswordOrName(QStringLiteral("Петров"));
        r.station.confirm();
        while (r.state.step < 37) {
            r.station.pointClicked(1);
            r.station.continueClicked();
        }
        const QString finishPrompt = r.screen.survey.statusLine.text;
        r.station.fieldTextRefused();
        QCOMPARE(r.screen.survey.statusLine.text, notice);
        QCOMPARE(r.screen.signIn.notice, QString());
        r.station.setPersonalChoice(0, 1);
        QCOMPARE(r.screen.survey.statusLine.text, finishPrompt);
        QCOMPARE(r.platform.calls.count(QStringLiteral("sound Beep")), 2);
    }

    // The panel's events change only the choice or field they name, and only to what the panel
    // offers and the report can hold.
    void personalDataTakesWhatThePanelOffers_data()
    {
        QTest::addColumn<StationEvent>("event");
        QTest::addColumn<int>("education");
        QTest::addColumn<QString>("position");
        const QString text = QStringLiteral("Text");
        // Choice 2 is the education, whose items run from 0 to 5; -1 means that none is chosen.
        QTest::newRow("an item") << StationEvent::personalChoice(2, 5) << 5 << text;
        QTest::newRow("no item") << StationEvent::personalChoice(2, -1) << -1 << text;
        // Out of range by one: the value isn't clamped to 5, the earlier 3 stays.
        QTest::newRow("an item past the last") << StationEvent::personalChoice(2, 6) << 3 << text;
        QTest::newRow("no such choice") << StationEvent::personalChoice(5, 0) << 3 << text;
        QTest::newRow("a text") << StationEvent::personalText(2, QStringLiteral("Инженер")) << 3
                                << QStringLiteral("Инженер");
        QTest::newRow("a text outside the code page")
            << StationEvent::personalText(2, QStringLiteral("李")) << 3 << text;
        QTest::newRow("no such field")
            << StationEvent::personalText(3, QStringLiteral("x")) << 3 << text;
    }

    void personalDataTakesWhatThePanelOffers()
    {
        QFETCH(StationEvent, event);
        Rig r;
        // A start value that no row sends and that differs from the default -1, so a refused event
        // shows as 3 and an accepted one as something else.
        r.station.setPersonalChoice(2, 3);
        r.station.handle(event);
        const PersonalData& p = r.screen.survey.personal;
        QTEST(p.education, "education");
        QTEST(p.position, "position");
        // Fields the event didn't name must keep their defaults: -1 for a choice and "Text" for a
        // typed field.
        QCOMPARE(p.sex, -1);
        QCOMPARE(p.academicDegree, QStringLiteral("Text"));
    }

    // A field still holding its placeholder "Text" takes the first edit in its place, wherever
    // the cursor stood (a click puts it at the end, Tab selects it, the arrow keys move it);
    // afterwards it takes what it is given. The other fields keep "Text".
    void theFirstEditReplacesThePlaceholder_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("then");
        QTest::addColumn<QString>("kept");
        QTest::newRow("typed at the end")
            << QStringLiteral("Textд") << QString() << QStringLiteral("д");
        QTest::newRow("typed at the start")
            << QStringLiteral("дText") << QString() << QStringLiteral("д");
        QTest::newRow("typed in the middle")
            << QStringLiteral("Teдxt") << QString() << QStringLiteral("д");
        QTest::newRow("typed over it, selected")
            << QStringLiteral("д") << QString() << QStringLiteral("д");
        QTest::newRow("a letter of its own")
            << QStringLiteral("Textt") << QString() << QStringLiteral("t");
        QTest::newRow("pasted at the end")
            << QStringLiteral("TextДа, МВА") << QString() << QStringLiteral("Да, МВА");
        QTest::newRow("Backspace") << QStringLiteral("Tex") << QString() << QString();
        QTest::newRow("then typed on")
            << QStringLiteral("Textд") << QStringLiteral("да") << QStringLiteral("да");
        QTest::newRow("then typed back to Text")
            << QStringLiteral("Textд") << QStringLiteral("Text") << QStringLiteral("Text");
    }

    void theFirstEditReplacesThePlaceholder()
    {
        QFETCH(QString, first);
        QFETCH(QString, then);
        QFETCH(QString, kept);
        Rig r;
        r.station.handle(StationEvent::personalText(0, first));
        if (!then.isEmpty())
            r.station.handle(StationEvent::personalText(0, then));
        const PersonalData& p = r.screen.survey.personal;
        QCOMPARE(p.businessEducation, kept);
        QCOMPARE(p.academicDegree, QStringLiteral("Text"));
        QCOMPARE(p.position, QStringLiteral("Text"));
    }

    // The next run's fields hold an untouched "Text" again.
    void aNewRunHasItsPlaceholdersUntouched()
    {
        Rig r;
        r.station.aboutOk();
        r.type(QStringLiteral("7"), QStringLiteral("Сидоров"));
        r.station.handle(StationEvent::personalText(2, QStringLiteral("Textд")));
        r.core.steps.start(QStringLiteral("8"), QStringLiteral("Петров"));
        r.station.handle(StationEvent::personalText(2, QStringLiteral("TextИнженер")));
        QCOMPARE(r.screen.survey.personal.position, QStringLiteral("Инженер"));
    }

    // The results folder is tried when the operator passes the sign-in, and what keeps the
    // reports from it is told then, in front of the operator; never again during the run.
    void theResultsFolderIsTriedAtTheSignIn()
    {
        struct Folder final : ResultsFolder
        {
            int tried = 0;
            QString prepare() override
            {
                ++tried;
                return QStringLiteral("папка недоступна");
            }
        } folder;
        RecordingRunReport report;
        FixedClock clock;
        FakePlatform platform;
        RecordingErrorBox errors;
        const OperatorCredentials credentials = operatorIvanova();
        StationPorts ports{report, clock, platform.platform(), credentials, errors};
        ports.results = &folder;
        StationCore core(ports);
        core.station.aboutOk(); // refused: empty fields
        QCOMPARE(folder.tried, 0);
        core.station.setUserOrCode(QStringLiteral("ivanova"));
        core.station.setPasswordOrName(QStringLiteral("s3cret"));
        core.station.confirm();
        QCOMPARE(folder.tried, 1);
        QCOMPARE(errors.errors, QStringList{QStringLiteral("папка недоступна.")});
        core.station.setUserOrCode(QStringLiteral("7"));
        core.station.setPasswordOrName(QStringLiteral("Сидоров"));
        core.station.confirm();
        QCOMPARE(core.screen.phase, ScreenPhase::Questionnaire);
        QCOMPARE(folder.tried, 1);
    }

    // What the run's files report goes straight to the box before a run, and is held from the
    // run's start (the thank-you screen too) until it is released, in its order.
    void messagesOfARunAreHeld()
    {
        RecordingErrorBox box;
        SurveyState state;
        HeldErrorBox held(box, state);
        held.showError(QStringLiteral("до"));
        state.run.id = QUuid::createUuid();
        held.showInformation(QStringLiteral("отчёт"));
        held.showError(QStringLiteral("журнал"));
        QCOMPARE(box.errors, QStringList{QStringLiteral("до.")});
        QVERIFY(box.information.isEmpty());
        QVERIFY(held.holds());
        held.release();
        QCOMPARE(box.information, QStringList{QStringLiteral("отчёт.")});
        QCOMPARE(box.errors, (QStringList{QStringLiteral("до."), QStringLiteral("журнал.")}));
        QVERIFY(!held.holds());
    }

    void fieldsHoldOnlyWhatTheReportCanHold_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("Cyrillic") << QStringLiteral("Ёлкина Е.Ё.") << true;
        QTest::newRow("Latin and digits") << QStringLiteral("Smith-2") << true;
        QTest::newRow("CJK") << QStringLiteral("李") << false;
        // One character that can't be held refuses the whole text; it isn't shortened to "a".
        QTest::newRow("emoji") << QStringLiteral("a😀") << false;
        // Control characters are refused as well, though a code page can encode them.
        QTest::newRow("line break") << QStringLiteral("a\r\nb") << false;
        QTest::newRow("tab") << QStringLiteral("a\tb") << false;
    }

    void fieldsHoldOnlyWhatTheReportCanHold()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        Rig r;
        r.station.setUserOrCode(QStringLiteral("kept"));
        r.station.setUserOrCode(text);
        QCOMPARE(r.screen.signIn.userOrCode, accepted ? text : QStringLiteral("kept"));
    }
};

QTEST_GUILESS_MAIN(StationTest)
#include "StationTest.moc"
