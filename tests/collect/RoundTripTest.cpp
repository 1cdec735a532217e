#include "Cp1251.h"
#include "ReportParser.h"
#include "SampleRespondent.h"
#include "StationReports.h"

#include <QTemporaryDir>
#include <QTest>

// Lets QTest keep a StationRun in a table column and hand it back through QFETCH. It must stand
// outside any namespace and before the first such use.
Q_DECLARE_METATYPE(StationRun)

// Reports written by the station's own writer read back to the values of the run.
class RoundTripTest : public QObject
{
    Q_OBJECT

    static RegionalFormats russian() { return RegionalFormats::fromLocale(QLocale("ru_RU")); }
    // The two differ in date order, clock and decimal sign: the same day is 22.12.2026 in one and
    // 12/22/26 in the other.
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

        // The formats are left at their default, and a duration of 0 is the lowest the parser
        // accepts.
        StationRun none;
        none.code = QStringLiteral("17");
        none.answers = StationReports::varied(3);
        none.durationMs = 0;
        QTest::newRow("no personal data, decimal point, C formats") << none;

        // The semicolon, comma, apostrophe and quotes have to come back unchanged, as the report
        // puts each value on a line of its own and needs no quoting.
        StationRun some;
        some.code = QStringLiteral("B;7");
        some.name = QStringLiteral("O'Neil, \"Jr\"");
        some.personal.sex = 0;
        some.personal.standingInPosition = 4;
        some.personal.businessEducation = QString();
        some.personal.academicDegree = QStringLiteral("Text");
        // 61.01 seconds after 23:59:30 is 00:00:31 of the next day, so the end time is earlier
        // than the start.
        some.start = QTime(23, 59, 30);
        some.durationMs = 61'010; // past midnight
        some.answers = StationReports::varied(5);
        some.formats = american();
        QTest::newRow("some personal data, 12-hour clock, two-digit year") << some;

        StationRun ones;
        // fill also sets index 0, which belongs to no step. It is put back to 0 because the whole
        // array is compared later.
        ones.answers.fill(1);
        ones.answers[0] = 0; // no step 0 answer
        ones.personal.age = 3;
        ones.personal.education = 5;
        ones.formats = russian();
        QTest::newRow("every answer 1") << ones;

        StationRun top;
        for (int step = 1; step <= Resource::LastQuestionStep; ++step)
            top.answers[std::size_t(step)] = Resource::pointsOfStep(step);
        // Prints as 123456,78, nine characters: seven columns are a minimum width, and a longer
        // number is not cut.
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
        QCOMPARE(r.run.date, run.date);
        QCOMPARE(r.dateText, run.formats.formatDate(run.date));
        QCOMPARE(r.run.code, run.code);
        QCOMPARE(r.run.name, run.name);
        QCOMPARE(r.run.startTime, run.start);
        const QTime end = run.start.addMSecs(static_cast<int>(run.durationMs % 86'400'000));
        QCOMPARE(r.run.endTime, QTime(end.hour(), end.minute(), end.second()));
        QCOMPARE(r.startText, run.formats.formatTime(run.start));
        QCOMPARE(QString::number(r.run.durationMs / 1000.0, 'f', 3),
                 QString::number(run.durationMs / 1000.0, 'f', 2) + QLatin1Char('0'));

        const PersonalData& p = run.personal;
        QCOMPARE(r.run.personal.sex, p.sex);
        QCOMPARE(r.run.personal.age, p.age);
        QCOMPARE(r.run.personal.education, p.education);
        QCOMPARE(r.run.personal.standing, p.standing);
        QCOMPARE(r.run.personal.standingInPosition, p.standingInPosition);
        QCOMPARE(r.run.personal.businessEducation, p.businessEducation);
        QCOMPARE(r.run.personal.academicDegree, p.academicDegree);
        QCOMPARE(r.run.personal.position, p.position);

        QCOMPARE(r.run.answers, run.answers);
        const ScaleScoreArray expected = scaleScoresOf(run.answers);
        for (std::size_t k = 0; k < expected.size(); ++k)
            QVERIFY(qAbs(r.run.scores[k] - expected[k]) <= 0.005);
        QCOMPARE(r.computedScores, expected);
        QVERIFY(r.flags.empty());

        // Without the regional formats the date and times are kept as printed.
        const ReadResult plain = readReportFile(path, ReportParser());
        QVERIFY(plain.ok());
        QCOMPARE(plain.report.dateText, r.dateText);
        QVERIFY(!plain.report.run.date.isValid());
        QCOMPARE(plain.report.endText, r.endText);
        QVERIFY(!plain.report.run.endTime.isValid());
    }

    void readsBackUnderEveryRegion_data()
    {
        // The expected texts are written out by hand, not taken from RegionalFormats, so a change
        // in the formats shows up here.
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("duration");

        // Region by region, for 22 December 2026 at 21:05:07 and a run of 754.25 seconds: the
        // regional formats where Windows-1251 can write them, else the C ones in ASCII digits.
        const auto row = [](const char* name, QLocale::Language language, QLocale::Country country,
                            const char* date, const char* time, const char* duration) {
            QTest::newRow(name) << QLocale(language, country) << QString::fromUtf8(date)
                                << QString::fromUtf8(time) << QString::fromUtf8(duration);
        };
        // The blank before 754,25 belongs to the expected text: it pads the number to seven
        // columns.
        row("ru_RU", QLocale::Russian, QLocale::Russia, "22.12.2026", "21:05:07", " 754,25");
        row("en_US", QLocale::English, QLocale::UnitedStates, "12/22/26", "9:05:07 PM", " 754.25");
        row("de_DE", QLocale::German, QLocale::Germany, "22.12.26", "21:05:07", " 754,25");
        row("ar_EG", QLocale::Arabic, QLocale::Egypt, "22.12.2026", "21:05:07", " 754.25");
        row("fa_IR", QLocale::Persian, QLocale::Iran, "22.12.2026", "21:05:07", " 754.25");
        // The date keeps its regional form while the time falls back to the C one, so the choice
        // is made for each format separately and not for the region as a whole.
        row("ko_KR", QLocale::Korean, QLocale::SouthKorea, "26. 12. 22.", "21:05:07", " 754.25");
        row("hi_IN", QLocale::Hindi, QLocale::India, "22/12/26", "9:05:07 PM", " 754.25");
        row("my_MM", QLocale::Burmese, QLocale::Myanmar, "22.12.2026", "21:05:07", " 754.25");
        row("zh_CN", QLocale::Chinese, QLocale::China, "2026/12/22", "21:05:07", " 754.25");
    }

    void readsBackUnderEveryRegion()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, date);
        QFETCH(QString, time);
        QFETCH(QString, duration);

        // The date and the 754.25 seconds are StationRun's defaults; changing those would break
        // every row above.
        StationRun run;
        run.start = QTime(21, 5, 7);
        run.formats = RegionalFormats::fromLocale(locale);
        const QByteArray bytes = StationReports::bytes(run);
        // No "?" stands in for a character the code page lacks.
        QVERIFY2(!bytes.contains('?'), bytes.constData());
        // Indexes 0, 3 and 5 are the lines of the date, the start time and the duration. value
        // gives an empty string past the end, so a short report fails the comparison and does not
        // crash.
        const QStringList lines = Cp1251::decode(bytes).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.value(0), date);
        QCOMPARE(lines.value(3), QStringLiteral("Время начала теста : ") + time);
        QCOMPARE(lines.value(5),
                 QStringLiteral("Время выполнения теста : ") + duration + QStringLiteral(" сек"));

        // orin-collect --locale of the same region reads it back to the run.
        const ReadResult read = ReportParser(RegionalFormats::fromLocale(locale))
                                    .parse(bytes, QStringLiteral("R-001.ZK.txt"));
        QVERIFY2(read.ok(), qPrintable(read.error ? read.error->text() : QString()));
        // Several regions print the year as 26, so this holds only if the parser puts two-digit
        // years in the 2000s.
        QCOMPARE(read.report.run.date, run.date);
        QCOMPARE(read.report.run.startTime, run.start);
        QCOMPARE(read.report.run.durationMs, 754250);
        QVERIFY(read.report.flags.empty());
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
        // The message has to name the pattern that was expected, which tells the user which
        // formats were in force.
        QVERIFY2(read.error->message.contains(QStringLiteral("dd.MM.yyyy")),
                 qPrintable(read.error->message));
    }
};

QTEST_GUILESS_MAIN(RoundTripTest)
#include "RoundTripTest.moc"
