#include "Report.h"

#include "FixedClock.h"
#include "RecordingErrorBox.h"
#include "ReportStore.h"
#include "RunRecord.h"
#include "SampleRespondent.h"
#include "ScreenModel.h"
#include "SystemFileSystem.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Lets PersonalData be stored in a QVariant, which the test table needs for a column of this type.
// The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(PersonalData)

namespace {

RegionalFormats fixedFormats()
{
    RegionalFormats formats;
    formats.shortDateFormat = QStringLiteral("dd.MM.yyyy");
    formats.longTimeFormat = QStringLiteral("HH:mm:ss");
    formats.decimalSeparator = QLatin1Char(',');
    return formats;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One station's report parts, writing into a temporary folder.
struct Rig
{
    Rig()
        : store(dir.path() + QStringLiteral("/Results"), dir.path() + QStringLiteral("/spare"),
                systemFileSystem())
    {
    }

    // Opens the run as the step machine does: the start readings, then the header.
    void start(const QString& code, const QString& name)
    {
        run.code = code;
        run.name = name;
        takeStartReadings(run, clock);
        report.appendHeader(run);
    }

    // The finish, in the step machine's order.
    void finish()
    {
        report.computeScaleScores(run);
        takeEndReadings(run, clock);
        report.appendTimes(run);
        report.appendBody(run);
        report.writeReport(run);
    }

    // Members are initialised in the order declared here. The store's paths come from dir, and
    // report is given clock, store and errors, so moving it above them would hand it objects that
    // don't exist yet.
    QTemporaryDir dir;
    FixedClock clock;
    RunRecord run;
    ReportStore store;
    RecordingErrorBox errors;
    Report report{clock, fixedFormats(), store, errors};
};

} // namespace

class ReportTest : public QObject
{
    Q_OBJECT

private slots:
    void wholeReport_data();
    void wholeReport();
    void durationIsRealElapsedTime_data();
    void durationIsRealElapsedTime();
    void headerStartsAFreshReport();
};

void ReportTest::wholeReport_data()
{
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<PersonalData>("personal");
    QTest::addColumn<int>("elapsedMs");
    QTest::addColumn<QString>("fixture");

    QTest::newRow("every choice made")
        << SampleRespondent::answers() << SampleRespondent::everyChoice()
        << SampleRespondent::elapsedMs << "report-all-choices.txt";

    // The panel as the program starts: no choice, the fields still hold "Text".
    QList<int> ones(Resource::LastQuestionStep, 1);
    // The list counts from 0, so this is the answer to question 27: it gets 5 where the others
    // have 1.
    ones[26] = 5;
    QTest::newRow("no choice made")
        << ones << SurveyScreen().personal << 500 << "report-no-choices.txt";
}

void ReportTest::wholeReport()
{
    QFETCH(QList<int>, answers);
    QFETCH(PersonalData, personal);
    QFETCH(int, elapsedMs);
    QFETCH(QString, fixture);

    Rig rig;
    rig.start(QStringLiteral("К-17"), QStringLiteral("Ёлкина А.Б."));
    // The run's answers are indexed by question number, from 1, and the list from 0, hence n - 1.
    for (int n = 1; n <= Resource::LastQuestionStep; ++n)
        rig.run.answers[static_cast<std::size_t>(n)] = answers.at(n - 1);
    rig.run.personal = personal;
    rig.clock.advance(elapsedMs);
    rig.finish();

    // Checked first, so a failed save shows its own message rather than a mismatch of file
    // contents.
    QCOMPARE(rig.errors.errors, QStringList());
    const QByteArray expected = readAll(QStringLiteral(RESULTS_FIXTURES "/") + fixture);
    // readAll() gives an empty array for a missing file, so without this line a missing fixture
    // and a missing report would compare as equal.
    QVERIFY(!expected.isEmpty());
    QCOMPARE(readAll(rig.store.reportPath(QStringLiteral("К-17"))), expected);
}

void ReportTest::durationIsRealElapsedTime_data()
{
    QTest::addColumn<QTime>("start");
    QTest::addColumn<QTime>("end");
    QTest::addColumn<int>("elapsedMs");
    QTest::addColumn<QString>("endLine");
    QTest::addColumn<QString>("durationLine");

    // Subtracting the clock times would give a negative number here; the 5000 ms of ticks give
    // 5,00 seconds.
    QTest::newRow("across midnight")
        << QTime(23, 59, 59) << QTime(0, 0, 4) << 5000 << "Время окончания теста : 00:00:04"
        << "Время выполнения теста :    5,00 сек";
    QTest::newRow("wall clock set back an hour")
        << QTime(10, 0, 0) << QTime(9, 0, 3, 250) << 3250 << "Время окончания теста : 09:00:03"
        << "Время выполнения теста :    3,25 сек";
}

void ReportTest::durationIsRealElapsedTime()
{
    QFETCH(QTime, start);
    QFETCH(QTime, end);
    QFETCH(int, elapsedMs);
    QFETCH(QString, endLine);
    QFETCH(QString, durationLine);

    Rig rig;
    rig.clock.time = start;
    rig.start(QStringLiteral("1"), QStringLiteral("И"));
    rig.clock.time = end;
    rig.clock.ticksMs += elapsedMs;
    takeEndReadings(rig.run, rig.clock);
    rig.report.appendTimes(rig.run);

    QCOMPARE(rig.report.lines().mid(4), (QStringList{endLine, durationLine}));
}

// A second run of the same program instance, after a finished or an abandoned one.
void ReportTest::headerStartsAFreshReport()
{
    Rig rig;
    rig.start(QStringLiteral("1"), QStringLiteral("И"));
    rig.report.appendBody(rig.run);
    rig.start(QStringLiteral("2"), QStringLiteral("К"));
    QCOMPARE(rig.report.lines().size(), 4);
    QCOMPARE(rig.report.lines().value(1), QStringLiteral("2"));
}

QTEST_GUILESS_MAIN(ReportTest)
#include "ReportTest.moc"
