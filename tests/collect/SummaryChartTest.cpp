#include "ScaleSummary.h"
#include "Scales.h"

#include <QTest>

// The per-scale figures on a small group, and the summary as text.
class SummaryChartTest : public QObject
{
    Q_OBJECT

    static CollectedReport scored(const ScaleScoreArray& scores)
    {
        // Only the scores are filled in; the rest of the report keeps its defaults.
        CollectedReport r;
        r.run.scores = scores;
        return r;
    }

    // Three respondents: scale 1 reads 1, 4 and 7; scale 7 reads 2 for all; scale 6 1.5, 2, 5.
    static std::vector<CollectedReport> group()
    {
        return {scored({1, 2, 3, 4, 5, 1.5, 2}), scored({4, 2, 3, 4, 5, 2, 2}),
                scored({7, 5, 3, 4, 5, 5, 2})};
    }

private slots:
    void figuresPerScale()
    {
        const ScaleSummary s = summarizeScales(group());
        QCOMPARE(s[0].count, 3);
        QCOMPARE(s[0].mean, 4.0);
        QCOMPARE(s[0].standardDeviation, 3.0); // sample deviation: sqrt(18 / 2)
        QCOMPARE(s[0].minimum, 1.0);
        QCOMPARE(s[0].maximum, 7.0);
        // Scale 2 reads 2, 2 and 5: the mean is 3, the squared distances add up to 1 + 1 + 4 = 6,
        // and sqrt(6 / 2) is the sqrt(3) of the next check.
        QCOMPARE(s[1].mean, 3.0);
        QCOMPARE(s[1].standardDeviation, std::sqrt(3.0));
        QCOMPARE(s[6].standardDeviation, 0.0);
        QCOMPARE(s[5].minimum, 1.5);
        QCOMPARE(s[5].maximum, 5.0);
    }

    void summaryReadsAsATable()
    {
        const QString text = summaryText(summarizeScales(group()), QLatin1Char(','));
        const QStringList blocks = text.split(QStringLiteral("\n\n"));
        QCOMPARE(blocks.size(), 2);
        const QStringList lines = blocks[0].split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 1 + 7);
        QVERIFY(lines[0].contains(QStringLiteral("Среднее")));
        QVERIFY(lines[1].startsWith(QStringLiteral("Мотивационный потенциальный балл (1-7)")));
        // n, missing, mean, sd, median, min, max; no alpha without the answers.
        QCOMPARE(lines[1].split(QLatin1Char(' '), Qt::SkipEmptyParts).mid(4),
                 (QStringList{"3", "0", "4,00", "3,00", "4,00", "1,00", "7,00", "-"}));
        QVERIFY(lines[7].startsWith(QStringLiteral("Отношение к работе (1-3)")));
        // Then a row per item that counts into a scale (all but the example, step 27).
        const QStringList items = blocks[1].split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(items.size(), 1 + 35);
        QVERIFY(items[1].startsWith(QStringLiteral("q01    Мотивационный потенциальный балл  ")));
        QVERIFY(items[35].startsWith(QStringLiteral("q36 ")));
        // Every row of a block ends in one column.
        for (const QStringList& block : {lines, items}) {
            for (const QString& line : block)
                QCOMPARE(line.size(), block[0].size());
        }
    }

    void summaryOfTooFewReports()
    {
        const QString none = summaryText(summarizeScales({}), QLatin1Char('.'));
        QVERIFY(none.split(QLatin1Char('\n'))[1].endsWith(QStringLiteral(
            "0         0         -         -         -         -         -         -")));
        const QString one =
            summaryText(summarizeScales({scored({2, 2, 2, 2, 2, 2, 2})}), QLatin1Char('.'));
        QVERIFY(one.split(QLatin1Char('\n'))[1].endsWith(QStringLiteral(
            "1         0      2.00         -      2.00      2.00      2.00         -")));
    }
};

// No GUI application is needed, since the chart is read as XML and never drawn.
QTEST_GUILESS_MAIN(SummaryChartTest)
#include "SummaryChartTest.moc"
