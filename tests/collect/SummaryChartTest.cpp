#include "ProfileChart.h"
#include "ScaleSummary.h"
#include "Scales.h"

#include <QTest>
#include <QXmlStreamReader>

// The per-scale figures on a small group, and the profile chart as an SVG document.
class SummaryChartTest : public QObject
{
    Q_OBJECT

    static CollectedReport scored(const ScaleScoreArray& scores)
    {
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

    struct SvgContents
    {
        bool valid = false;
        QString rootNamespace;
        int respondentPaths = 0;
        QStringList meanPaths;
        QList<double> gridY;           // the common scale's lines, from 0 % up
        QList<QStringList> axisPoints; // each axis's point labels
        QStringList scores;            // the labels beside the mean's points
        QStringList texts;
    };

    static SvgContents parseSvg(const QByteArray& svg)
    {
        SvgContents c;
        QXmlStreamReader xml(svg);
        QString group;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            const QStringView cls = xml.attributes().value(QLatin1String("class"));
            if (xml.name() == QLatin1String("svg"))
                c.rootNamespace = xml.namespaceUri().toString();
            if (xml.name() == QLatin1String("g") && !cls.isEmpty()) {
                group = cls.toString();
                if (group == QLatin1String("axis"))
                    c.axisPoints.append(QStringList());
            }
            if (xml.name() == QLatin1String("path")) {
                const QString d = xml.attributes().value(QLatin1String("d")).toString();
                c.respondentPaths += cls == QLatin1String("respondent");
                if (cls == QLatin1String("mean"))
                    c.meanPaths << d;
                if (group == QLatin1String("grid"))
                    c.gridY << d.split(QLatin1Char(' '))[2].toDouble();
            }
            if (xml.name() == QLatin1String("text")) {
                const QString text = xml.readElementText();
                c.texts << text;
                if (cls == QLatin1String("point"))
                    c.axisPoints.back() << text;
                if (cls == QLatin1String("score"))
                    c.scores << text;
            }
        }
        c.valid = !xml.hasError();
        return c;
    }

    // The y of each point of a path "M x y L x y ...".
    static QList<double> pathY(const QString& d)
    {
        const QStringList parts = d.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QList<double> ys;
        for (qsizetype i = 2; i < parts.size(); i += 3)
            ys << parts[i].toDouble();
        return ys;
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

    void chartHoldsOnePathPerRespondent_data()
    {
        QTest::addColumn<int>("respondents");
        QTest::newRow("none") << 0;
        QTest::newRow("one") << 1;
        QTest::newRow("three") << 3;
        QTest::newRow("two hundred") << 200;
    }

    void chartHoldsOnePathPerRespondent()
    {
        QFETCH(int, respondents);
        std::vector<CollectedReport> reports;
        for (int i = 0; i < respondents; ++i)
            reports.push_back(group()[std::size_t(i % 3)]);
        const SvgContents svg = parseSvg(profileChartSvg(reports, summarizeScales(reports)));
        QVERIFY(svg.valid);
        QCOMPARE(svg.rootNamespace, QStringLiteral("http://www.w3.org/2000/svg"));
        // One respondent is the bold profile itself.
        QCOMPARE(svg.respondentPaths, respondents > 1 ? respondents : 0);
        QCOMPARE(svg.meanPaths.size(), respondents > 0 ? 1 : 0);
        QCOMPARE(svg.scores.size(), respondents > 0 ? 7 : 0);
        // Each axis is marked in its own points, and named in Russian under it.
        QCOMPARE(svg.axisPoints.size(), 7);
        for (int k = 0; k < 7; ++k) {
            QStringList points;
            for (int v = 1; v <= Scales::maximum(k); ++v)
                points << QString::number(v);
            QCOMPARE(svg.axisPoints[k], points);
        }
        const QString words = svg.texts.join(QLatin1Char(' '));
        for (int k = 0; k < 7; ++k)
            QVERIFY2(words.contains(Scales::name(k)), qPrintable(words));
    }

    // Scales of 7, 5 and 3 points meet on one scale: the same share of their ranges stands at
    // the same height, on the common scale's line for it.
    void scalesShareOneScale_data()
    {
        QTest::addColumn<double>("share");
        QTest::addColumn<int>("gridLine"); // 0 %, 25 %, 50 %, 75 %, 100 %
        QTest::newRow("every score 1") << 0.0 << 0;
        QTest::newRow("every score in the middle") << 0.5 << 2;
        QTest::newRow("every score at the top") << 1.0 << 4;
    }

    void scalesShareOneScale()
    {
        QFETCH(double, share);
        QFETCH(int, gridLine);
        ScaleScoreArray scores{};
        for (int k = 0; k < 7; ++k)
            scores[std::size_t(k)] = 1 + share * (Scales::maximum(k) - 1);
        const std::vector<CollectedReport> reports{scored(scores), scored(scores)};
        const SvgContents svg = parseSvg(profileChartSvg(reports, summarizeScales(reports)));
        QCOMPARE(svg.gridY.size(), 5);
        QCOMPARE(svg.meanPaths.size(), 1);
        QCOMPARE(pathY(svg.meanPaths[0]), QList<double>(7, svg.gridY[gridLine]));
        QCOMPARE(svg.scores[6], QString::number(scores[6], 'f', 1).replace('.', ','));
    }
};

QTEST_GUILESS_MAIN(SummaryChartTest)
#include "SummaryChartTest.moc"
