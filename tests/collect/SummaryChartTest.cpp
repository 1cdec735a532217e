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
        int meanPaths = 0;
        QStringList texts;
    };

    static SvgContents parseSvg(const QByteArray& svg)
    {
        SvgContents c;
        QXmlStreamReader xml(svg);
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("svg"))
                c.rootNamespace = xml.namespaceUri().toString();
            if (xml.name() == QLatin1String("path")) {
                const QStringView cls = xml.attributes().value(QLatin1String("class"));
                c.respondentPaths += cls == QLatin1String("respondent");
                c.meanPaths += cls == QLatin1String("mean");
            }
            if (xml.name() == QLatin1String("text"))
                c.texts << xml.readElementText();
        }
        c.valid = !xml.hasError();
        return c;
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
        const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1 + 7);
        QVERIFY(lines[0].contains(QStringLiteral("Среднее")));
        QVERIFY(lines[1].startsWith(QStringLiteral("Мотивационный потенциальный балл (1-7)")));
        QCOMPARE(lines[1].split(QLatin1Char(' '), Qt::SkipEmptyParts).mid(4),
                 (QStringList{QStringLiteral("3"), QStringLiteral("4,00"), QStringLiteral("3,00"),
                              QStringLiteral("1,00"), QStringLiteral("7,00")}));
        QVERIFY(lines[7].startsWith(QStringLiteral("Отношение к работе (1-3)")));
        // Every row ends in one column.
        for (const QString& line : lines)
            QCOMPARE(line.size(), lines[0].size());
    }

    void summaryOfTooFewReports()
    {
        const QString none = summaryText(summarizeScales({}), QLatin1Char('.'));
        QVERIFY(none.split(QLatin1Char('\n'))[1].endsWith(
            QStringLiteral("0         -         -         -         -")));
        const QString one =
            summaryText(summarizeScales({scored({2, 2, 2, 2, 2, 2, 2})}), QLatin1Char('.'));
        QVERIFY(one.split(QLatin1Char('\n'))[1].endsWith(
            QStringLiteral("1      2.00         -      2.00      2.00")));
    }

    void chartHoldsOnePathPerRespondent_data()
    {
        QTest::addColumn<int>("respondents");
        QTest::newRow("none") << 0;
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
        QCOMPARE(svg.respondentPaths, respondents);
        QCOMPARE(svg.meanPaths, respondents > 0 ? 1 : 0);
        // Each axis is marked with its own range, and named in Russian under it.
        QCOMPARE(svg.texts.count(QStringLiteral("7")), 5);
        QCOMPARE(svg.texts.count(QStringLiteral("5")), 6);
        QCOMPARE(svg.texts.count(QStringLiteral("3")), 7);
        const QString words = svg.texts.join(QLatin1Char(' '));
        for (int k = 0; k < 7; ++k)
            QVERIFY2(words.contains(Scales::name(k)), qPrintable(words));
    }
};

QTEST_GUILESS_MAIN(SummaryChartTest)
#include "SummaryChartTest.moc"
