#include "Reliability.h"

#include "ScaleSummary.h"

#include <QTest>
#include <cmath>

// Cronbach's alpha and the items' figures against values worked out by hand, and the summary's
// use of them over the reports' answers.
class ReliabilityTest : public QObject
{
    Q_OBJECT

    // Five respondents, three items. Item variances 2.5, 1.3, 1.3; the sums 5, 8, 10, 13, 14
    // vary by 13.5: alpha = 3/2 * (1 - 5.1/13.5) = 14/15.
    static Reliability::Cases fixture()
    {
        return {{1, 2, 2}, {2, 3, 3}, {3, 3, 4}, {4, 5, 4}, {5, 4, 5}};
    }

private slots:
    void alphaOfAKnownSet()
    {
        const Reliability::Result r = Reliability::analyse(fixture());
        QVERIFY(std::abs(r.alpha - 14.0 / 15.0) < 1e-12);
        QCOMPARE(r.items.size(), std::size_t(3));
        // Without item 1: items 2 and 3 (variances 1.3, 1.3; their sum's 4.5): 2 * (1 - 2.6/4.5).
        const std::array<double, 3> ifDeleted{38.0 / 45.0, 70.0 / 73.0, 15.0 / 17.0};
        // r of item 1 with the sum of the others: 13 / sqrt(10 * 18).
        const std::array<double, 3> itemTotal{13 / std::sqrt(10.0 * 18), 0.795303654622465,
                                              0.908108271895022};
        for (std::size_t j = 0; j < 3; ++j) {
            QVERIFY2(std::abs(r.items[j].alphaIfDeleted - ifDeleted[j]) < 1e-12,
                     qPrintable(QString::number(r.items[j].alphaIfDeleted, 'g', 15)));
            QVERIFY2(std::abs(r.items[j].itemTotalR - itemTotal[j]) < 1e-12,
                     qPrintable(QString::number(r.items[j].itemTotalR, 'g', 15)));
        }
    }

    // What cannot be computed is NaN, never a division by zero passed off as a figure.
    void figuresThatCannotBeComputed_data()
    {
        QTest::addColumn<Reliability::Cases>("cases");
        QTest::newRow("no case") << Reliability::Cases{};
        QTest::newRow("one case") << Reliability::Cases{{1, 2, 3}};
        QTest::newRow("no variance") << Reliability::Cases{{2, 2, 2}, {2, 2, 2}, {2, 2, 2}};
        QTest::newRow("one item") << Reliability::Cases{{1}, {2}, {3}};
    }
    void figuresThatCannotBeComputed()
    {
        QFETCH(Reliability::Cases, cases);
        const Reliability::Result r = Reliability::analyse(cases);
        QVERIFY(std::isnan(r.alpha));
        for (const Reliability::Item& item : r.items)
            QVERIFY(std::isnan(item.itemTotalR) || std::isnan(item.alphaIfDeleted));
    }

    void median()
    {
        QVERIFY(std::isnan(Reliability::median({})));
        QCOMPARE(Reliability::median({3, 1, 2}), 2.0);
        QCOMPARE(Reliability::median({4, 1, 3, 2}), 2.5);
    }

    // Scale 7 (steps 34 to 36) over reports with the fixture's answers: alpha on the complete
    // cases only, the missing count from the scores.
    void summaryOverTheAnswers()
    {
        std::vector<CollectedReport> reports;
        for (const std::vector<double>& answers : fixture()) {
            CollectedReport r;
            r.run.scores.fill(std::nan(""));
            for (std::size_t j = 0; j < answers.size(); ++j)
                r.run.answers[34 + j] = static_cast<qint32>(answers[j]);
            r.run.scores[6] = (answers[0] + answers[1] + answers[2]) / 3;
            reports.push_back(r);
        }
        CollectedReport partial; // an interrupted run that answered step 34 only
        partial.run.scores.fill(std::nan(""));
        partial.run.answers[34] = 3;
        reports.push_back(partial);

        const ScaleStatistics s = summarizeScales(reports)[6];
        QCOMPARE(s.count, 5);
        QCOMPARE(s.missing, 1);
        QCOMPARE(s.completeCases, 5);
        QVERIFY(std::abs(s.alpha - 14.0 / 15.0) < 1e-12);
        QCOMPARE(s.median, 10.0 / 3);
        QCOMPARE(s.items.size(), std::size_t(3));
        QCOMPARE(s.items[2].step, 36);
        QVERIFY(std::abs(s.items[0].alphaIfDeleted - 38.0 / 45.0) < 1e-12);
        // No complete case of scale 1: no alpha.
        QVERIFY(std::isnan(summarizeScales(reports)[0].alpha));
    }
};

QTEST_GUILESS_MAIN(ReliabilityTest)
#include "ReliabilityTest.moc"
