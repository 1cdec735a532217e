#include "RowFilter.h"

#include <QTest>

// Which reports the filters keep, and how the kept share is told, over a small set of reports
// named by what each is.
class RowFilterTest : public QObject
{
    Q_OBJECT

    static CollectedReport report(const char* file, const char* code, const char* date,
                                  const char* start)
    {
        CollectedReport r;
        r.sourceFile = QString::fromLatin1(file);
        r.run.code = QString::fromLatin1(code);
        r.dateText = QString::fromLatin1(date);
        r.startText = QString::fromLatin1(start);
        return r;
    }

    // A1 ran three times: an interrupted run (the newest), a finished one before it, and the
    // first, whose printed scores were edited. B has one finished run with a junk times file,
    // C one finished run. D's two runs have dates in a form that is not read.
    static std::vector<CollectedReport> reports()
    {
        std::vector<CollectedReport> all;
        all.push_back(report("a1-first", "A1", "03.01.2027", "09:00:00"));
        all.back().flags.push_back({25, QStringLiteral("балл"), ReportFlag::Kind::Content});
        all.push_back(report("a1-second", "a1", "03.01.2027", "10:00:00"));
        all.push_back(report("a1-interrupted", "A1", "2027-01-04", "8:00:00"));
        all.back().run.interruption = QStringLiteral("на вопросе 3");
        all.push_back(report("b", "B", "03.01.2027", "11:00:00"));
        all.back().flags.push_back({0, QStringLiteral("времена"), ReportFlag::Kind::Times});
        all.push_back(report("c", "C", "02.01.2027", "11:00:00"));
        all.push_back(report("d-one", "D", "1/3/2027", "10:00:00 AM"));
        all.push_back(report("d-two", "D", "1/4/2027", "10:00:00 AM"));
        // Every report of a code that another shares is flagged so, as the collection does.
        for (CollectedReport& r : all) {
            if (r.run.code.toUpper() == QLatin1String("A1") || r.run.code == QLatin1String("D"))
                r.flags.push_back({2, QStringLiteral("код"), ReportFlag::Kind::SharedCode});
        }
        return all;
    }

private slots:
    void keepsWhatEachFilterAllows_data()
    {
        QTest::addColumn<bool>("finished");
        QTest::addColumn<bool>("unflagged");
        QTest::addColumn<bool>("latest");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<QString>("told");

        const QStringList all{"a1-first", "a1-second", "a1-interrupted", "b",
                              "c",        "d-one",     "d-two"};
        QTest::newRow("none") << false << false << false << all
                              << QStringLiteral("использовано отчётов: 7");
        QTest::newRow("only finished")
            << true << false << false
            << QStringList{"a1-first", "a1-second", "b", "c", "d-one", "d-two"}
            << QStringLiteral("использовано отчётов: 6 из 7 (без 1 прерванных)");
        // Without --latest-per-code a shared code is a flag like any other.
        QTest::newRow("exclude flagged")
            << false << true << false << QStringList{"c"}
            << QStringLiteral("использовано отчётов: 1 из 7 (без 6 с пометками)");
        // The newest of A1 is the interrupted run (a later date, an hour read without its zero);
        // D's dates are not read, so both stay.
        QTest::newRow("latest per code")
            << false << false << true << QStringList{"a1-interrupted", "b", "c", "d-one", "d-two"}
            << QStringLiteral("использовано отчётов: 5 из 7 (без 2 прежних прохождений тех же "
                              "кодов)");
        QTest::newRow("newest finished")
            << true << false << true << QStringList{"a1-second", "b", "c", "d-one", "d-two"}
            << QStringLiteral("использовано отчётов: 5 из 7 (без 1 прерванных, 1 прежних "
                              "прохождений тех же кодов)");
        // The edited first run and B's are out; the shared code no longer leaves any out.
        QTest::newRow("all three")
            << true << true << true << QStringList{"a1-second", "c", "d-one", "d-two"}
            << QStringLiteral("использовано отчётов: 4 из 7 (без 1 прерванных, 2 с пометками)");
    }
    void keepsWhatEachFilterAllows()
    {
        QFETCH(bool, finished);
        QFETCH(bool, unflagged);
        QFETCH(bool, latest);
        QFETCH(QStringList, kept);
        QFETCH(QString, told);
        const RowSelection selection = selectRows(reports(), {finished, unflagged, latest});
        QStringList files;
        for (const CollectedReport& r : selection.reports)
            files << r.sourceFile;
        QCOMPARE(files, kept);
        QCOMPARE(selection.description(), told);
        QCOMPARE(selection.undated, latest ? 2 : 0);
    }

    // The moment read with the station's formats wins over the printed text; the fallback's
    // forms are read without them.
    void runMomentReadsTheDateAndStart()
    {
        CollectedReport r = report("x", "X", "1/3/2027", "10:00:00 AM");
        QVERIFY(!runMoment(r).isValid());
        r.run.date = QDate(2027, 1, 3);
        r.run.startTime = QTime(10, 0);
        QCOMPARE(runMoment(r), QDateTime(QDate(2027, 1, 3), QTime(10, 0), Qt::UTC));
        QCOMPARE(runMoment(report("y", "Y", "03.01.2027", "7:05:09")),
                 QDateTime(QDate(2027, 1, 3), QTime(7, 5, 9), Qt::UTC));
    }
};

QTEST_GUILESS_MAIN(RowFilterTest)
#include "RowFilterTest.moc"
