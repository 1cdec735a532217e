#include "FakePlatform.h"
#include "FixedClock.h"
#include "RecordingErrorBox.h"
#include "Report.h"
#include "ReportStore.h"
#include "SampleRespondent.h"
#include "Station.h"
#include "SystemFileSystem.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// A respondent's whole run through the core, from the sign-in to the report file, with no
// screen: the report must match the fixture byte for byte.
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
        SurveyState state;
        ScreenModel screen;
        OperatorCredentials credentials;
        Report report{clock, formats, store, errors};
        StepMachine steps{state, screen, report, clock, platform, platform};
        Station station{screen, state, steps, platform.platform(), credentials, errors};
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
        r.station.FormCreate();
        r.station.SystemCommand(AboutCommand);
        r.station.OKButtonClick();
        r.station.setEditUser(QStringLiteral("К-17"));
        r.station.setEditPassword(QStringLiteral("Ёлкина А.Б."));
        r.station.FormKeyDown(VkReturn);

        r.station.FormKeyDown('4'); // the example
        r.station.FormKeyDown(VkReturn);
        for (int n = 1; n <= 36; ++n) {
            // Half by the mouse, half by the keyboard.
            if (n % 2)
                r.station.sbAnswerSelectClick(answers.at(n - 1));
            else
                r.station.FormKeyDown(static_cast<std::uint16_t>('0' + answers.at(n - 1)));
            r.station.bbContinueClick();
        }
        r.screen.survey.personal = SampleRespondent::everyChoice();
        r.clock.advance(SampleRespondent::elapsedMs);
        r.station.bbContinueClick();

        QCOMPARE(r.screen.ScreenPhase, int(PhaseFinished));
        QCOMPARE(r.errors.errors, QStringList());
        const QByteArray expected =
            readAll(QStringLiteral(RESULTS_FIXTURES "/report-all-choices.txt"));
        QVERIFY(!expected.isEmpty());
        QCOMPARE(readAll(r.store.reportPath(QStringLiteral("К-17"))), expected);
    }

    void unsavableRunIsKept()
    {
        // The results "folder" is a file: the report cannot be created under its code, and is
        // kept in the fallback folder instead.
        Rig r;
        QFile blocker(r.store.resultsFolder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        r.station.BtnEnterClick();
        r.station.setEditUser(QStringLiteral("A1"));
        r.station.setEditPassword(QStringLiteral("Петров"));
        r.station.BtnEnterClick();
        r.station.FormKeyDown('1');
        r.station.FormKeyDown(VkReturn);
        for (int n = 1; n <= 37; ++n) {
            r.station.FormKeyDown('1');
            r.station.FormKeyDown(VkReturn);
        }
        QCOMPARE(r.screen.ScreenPhase, int(PhaseFinished));
        QCOMPARE(r.errors.errors.value(0),
                 QStringLiteral("Cannot create file %1.")
                     .arg(QDir::toNativeSeparators(r.store.reportPath(QStringLiteral("A1")))));
        const QStringList spare = QDir(r.store.fallbackFolder())
                                      .entryList({QStringLiteral("unsaved-*.ZK.txt")}, QDir::Files);
        QCOMPARE(spare.size(), 1);
        QVERIFY(readAll(QDir(r.store.fallbackFolder()).filePath(spare.first()))
                    .startsWith("22.12.2026\r\nA1\r\n"));
    }
};

QTEST_GUILESS_MAIN(WholeRunTest)
#include "WholeRunTest.moc"
