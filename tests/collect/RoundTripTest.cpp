#include "ReportParser.h"
#include "SampleRespondent.h"
#include "StationReports.h"

#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(StationRun)

// Reports written by the station's own writer read back to the values of the run.
class RoundTripTest : public QObject
{
    Q_OBJECT

    static RegionalFormats russian() { return RegionalFormats::fromLocale(QLocale("ru_RU")); }
    static RegionalFormats american() { return RegionalFormats::fromLocale(QLocale("en_US")); }

private slots:
    void readsBackTheRun_data()
    {
        QTest::addColumn<StationRun>("run");

        StationRun full;
        full.personal = SampleRespondent::everyChoice();
        full.answers = StationReports::varied(0);
        full.formats = russian();
        QTest::newRow("all personal data, decimal comma") << full;

        StationRun none;
        none.code = QStringLiteral("17");
        none.answers = StationReports::varied(3);
        none.durationMs = 0;
        QTest::newRow("no personal data, decimal point, C formats") << none;

        StationRun some;
        some.code = QStringLiteral("B;7");
        some.name = QStringLiteral("O'Neil, \"Jr\"");
        some.personal.rgSex = 0;
        some.personal.rgStandingPr = 4;
        some.personal.ed31 = QString();
        some.personal.ed32 = QStringLiteral("Text");
        some.start = QTime(23, 59, 30);
        some.durationMs = 61'010; // past midnight
        some.answers = StationReports::varied(5);
        some.formats = american();
        QTest::newRow("some personal data, 12-hour clock, two-digit year") << some;

        StationRun ones;
        ones.answers.fill(1);
        ones.answers[0] = 0; // no step 0 answer
        ones.personal.rgAge = 3;
        ones.personal.rgEducation = 5;
        ones.formats = russian();
        QTest::newRow("every answer 1") << ones;

        StationRun top;
        for (int step = 1; step <= Resource::LastQuestionStep; ++step)
            top.answers[std::size_t(step)] = step < 27 ? 7 : step < 34 ? 5 : 3;
        top.durationMs = 123'456'780; // wider than the seven columns of the duration
        top.formats = russian();
        QTest::newRow("every answer at the top, long run") << top;
    }

    void readsBackTheRun()
    {
        QFETCH(StationRun, run);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = StationReports::write(run, dir.path());
        QVERIFY(!path.isEmpty());

        const ReadResult read = readReportFile(path, ReportParser(run.formats));
        QVERIFY2(read.ok(), qPrintable(read.error ? read.error->text() : QString()));
        const CollectedReport& r = read.report;
        QCOMPARE(r.sourceFile, path);
        QCOMPARE(r.date, run.date);
        QCOMPARE(r.dateText, run.formats.formatDate(run.date));
        QCOMPARE(r.code, run.code);
        QCOMPARE(r.name, run.name);
        QCOMPARE(r.startTime, run.start);
        const QTime end = run.start.addMSecs(static_cast<int>(run.durationMs % 86'400'000));
        QCOMPARE(r.endTime, QTime(end.hour(), end.minute(), end.second()));
        QCOMPARE(r.startText, run.formats.formatTime(run.start));
        QCOMPARE(QString::number(r.durationSeconds, 'f', 3),
                 QString::number(run.durationMs / 1000.0, 'f', 2) + QLatin1Char('0'));

        const PersonalData& p = run.personal;
        QCOMPARE(r.personal.rgSex, p.rgSex);
        QCOMPARE(r.personal.rgAge, p.rgAge);
        QCOMPARE(r.personal.rgEducation, p.rgEducation);
        QCOMPARE(r.personal.rgStanding, p.rgStanding);
        QCOMPARE(r.personal.rgStandingPr, p.rgStandingPr);
        QCOMPARE(r.personal.ed31, p.ed31);
        QCOMPARE(r.personal.ed32, p.ed32);
        QCOMPARE(r.personal.ed33, p.ed33);

        QCOMPARE(r.answers, run.answers);
        const ScaleScoreArray expected = ComputeScaleScores(run.answers);
        for (std::size_t k = 0; k < expected.size(); ++k)
            QVERIFY(qAbs(r.printedScores[k] - expected[k]) <= 0.005);
        QCOMPARE(r.computedScores, expected);
        QVERIFY(r.flags.empty());

        // Without the regional formats the date and times are kept as printed.
        const ReadResult plain = readReportFile(path, ReportParser());
        QVERIFY(plain.ok());
        QCOMPARE(plain.report.dateText, r.dateText);
        QVERIFY(!plain.report.date.isValid());
        QCOMPARE(plain.report.endText, r.endText);
        QVERIFY(!plain.report.endTime.isValid());
    }

    // With the wrong regional formats given, the date is refused rather than read another way.
    void refusesADateOfOtherFormats()
    {
        StationRun run;
        run.formats = american();
        const ReadResult read =
            ReportParser(russian()).parse(StationReports::bytes(run), QStringLiteral("x.ZK.txt"));
        QVERIFY(!read.ok());
        QCOMPARE(read.error->line, 1);
        QVERIFY2(read.error->message.contains(QStringLiteral("dd.MM.yyyy")),
                 qPrintable(read.error->message));
    }
};

QTEST_GUILESS_MAIN(RoundTripTest)
#include "RoundTripTest.moc"
