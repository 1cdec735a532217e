#include "FakePlatform.h"
#include "FixedClock.h"
#include "RecordingErrorBox.h"
#include "Report.h"
#include "ReportStore.h"
#include "RunJournal.h"
#include "SampleRespondent.h"
#include "StationCore.h"
#include "SystemFileSystem.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// A respondent's whole run through the core, event by event as the window reports them, from
// the sign-in to the report file, with no screen and with the run's journal kept as the station
// keeps it: the report must match the fixture byte for byte.
class WholeRunTest : public QObject
{
    Q_OBJECT

    struct Rig
    {
        Rig()
            : store(dir.filePath(QStringLiteral("Results")), dir.filePath(QStringLiteral("spare")),
                    systemFileSystem())
        {
        }

        static RegionalFormats russianFormats()
        {
            RegionalFormats f;
            f.shortDateFormat = QStringLiteral("dd.MM.yyyy");
            f.longTimeFormat = QStringLiteral("HH:mm:ss");
            f.decimalSeparator = QLatin1Char(',');
            return f;
        }

        QTemporaryDir dir;
        FixedClock clock;
        RegionalFormats formats = russianFormats();
        ReportStore store;
        RecordingErrorBox errors;
        FakePlatform platform;
        OperatorCredentials credentials;
        Report report{clock, formats, store, errors};
        RunJournal journal{store, systemFileSystem(), errors};
        StationCore core{
            StationPorts{report, clock, platform.platform(), credentials, errors, &journal}};
        const ScreenModel& screen = core.screen;

        void send(const StationEvent& event) { core.station.handle(event); }
        void send(StationEvent::Kind kind) { send(StationEvent{kind}); }
        void key(StationKey key) { send(StationEvent::key(key)); }

        // Each choice and field of the panel, as its radio buttons and fields report them.
        void enterPersonalData(const PersonalData& data)
        {
            for (std::size_t k = 0; k < PersonalChoices.size(); ++k)
                send(StationEvent::personalChoice(int(k), data.*PersonalChoices[k].value));
            for (std::size_t k = 0; k < PersonalTexts.size(); ++k)
                send(StationEvent::personalText(int(k), data.*PersonalTexts[k]));
        }
    };

    static QByteArray readAll(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void runWritesTheReport()
    {
        const QList<int> answers = SampleRespondent::answers();
        Rig r;
        r.send(StationEvent::Start);
        r.send(StationEvent::systemCommand(AboutCommand));
        r.send(StationEvent::AboutOk);
        r.send(StationEvent::userOrCodeTyped(QStringLiteral("К-17")));
        r.send(StationEvent::passwordOrNameTyped(QStringLiteral("Ёлкина А.Б.")));
        r.key(EnterKey);

        r.key(digitKey(4)); // the example
        r.key(EnterKey);
        for (int n = 1; n <= 36; ++n) {
            // Half by the mouse, half by the keyboard.
            if (n % 2)
                r.send(StationEvent::answerClick(answers.at(n - 1)));
            else
                r.key(digitKey(answers.at(n - 1)));
            r.send(StationEvent::ContinueClicked);
        }
        r.enterPersonalData(SampleRespondent::everyChoice());
        r.clock.advance(SampleRespondent::elapsedMs);
        r.send(StationEvent::ContinueClicked);

        QCOMPARE(r.screen.phase, ScreenPhase::Finished);
        QCOMPARE(r.errors.errors, QStringList());
        const QByteArray expected =
            readAll(QStringLiteral(RESULTS_FIXTURES "/report-all-choices.txt"));
        QVERIFY(!expected.isEmpty());
        QCOMPARE(readAll(r.store.reportPath(QStringLiteral("К-17"))), expected);
    }

    void unsavableRunIsKept()
    {
        // The results "folder" is a file: the report cannot be created there, and is kept in the
        // fallback folder instead, under its code.
        Rig r;
        QFile blocker(r.store.resultsFolder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        r.send(StationEvent::Confirm);
        r.send(StationEvent::userOrCodeTyped(QStringLiteral("A1")));
        r.send(StationEvent::passwordOrNameTyped(QStringLiteral("Петров")));
        r.send(StationEvent::Confirm);
        r.key(digitKey(1));
        r.key(EnterKey);
        for (int n = 1; n <= 37; ++n) {
            r.key(digitKey(1));
            r.key(EnterKey);
        }
        QCOMPARE(r.screen.phase, ScreenPhase::Finished);
        // Under its code in the fallback folder, and one message says where.
        const QString saved = QDir(r.store.fallbackFolder()).filePath(QStringLiteral("A1.ZK.txt"));
        QCOMPARE(r.errors.errors.size(), 1); // the journal's notice
        QCOMPARE(
            r.errors.information,
            QStringList{QStringLiteral("Отчёт не удалось записать в файл %1. Он сохранён в "
                                       "файле %2.")
                            .arg(QDir::toNativeSeparators(r.store.reportPath(QStringLiteral("A1"))),
                                 QDir::toNativeSeparators(saved))});
        QVERIFY(readAll(saved).startsWith("22.12.2026\r\nA1\r\n"));
    }
};

QTEST_GUILESS_MAIN(WholeRunTest)
#include "WholeRunTest.moc"
