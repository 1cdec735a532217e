#include "ScaleChart.h"

#include "ChartPainter.h"
#include "CollectCommand.h"
#include "CommandRun.h"
#include "Scales.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <cmath>

using namespace CommandRun;

// The chart of the scales: its figures (the mean's 95 % interval, the quartiles) against values
// worked out by hand, the SVG's drawing read back as XML, and the same drawing painted as PNG
// (read back by ImageMagick and by its pixels) and as PDF.
class ScaleChartTest : public QObject
{
    Q_OBJECT

    static CollectedReport scored(const char* code, const ScaleScoreArray& scores)
    {
        CollectedReport r;
        r.run.code = QString::fromLatin1(code);
        r.run.scores = scores;
        return r;
    }

    // Scale 1 reads 1, 4 and 7; scale 7 reads 2 for all; scale 6 1.5, 2, 5.
    static std::vector<CollectedReport> group()
    {
        return {scored("G1", {1, 2, 3, 4, 5, 1.5, 2}), scored("G2", {4, 2, 3, 4, 5, 2, 2}),
                scored("G3", {7, 5, 3, 4, 5, 5, 2})};
    }

    struct Element
    {
        QString name;
        QString group; // the innermost group's class
        QXmlStreamAttributes attributes;
        QString text;
        double at(const char* attribute) const
        {
            return attributes.value(QLatin1String(attribute)).toDouble();
        }
    };

    static QList<Element> elements(const QByteArray& svg, bool* valid = nullptr)
    {
        QList<Element> all;
        QStringList groups;
        QXmlStreamReader xml(svg);
        while (!xml.atEnd()) {
            const auto token = xml.readNext();
            if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("g"))
                groups.removeLast();
            if (token != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("g")) {
                groups << xml.attributes().value(QLatin1String("class")).toString();
                continue;
            }
            Element e{xml.name().toString(), groups.value(groups.size() - 1), xml.attributes(), {}};
            if (e.name == QLatin1String("text"))
                e.text = xml.readElementText();
            all << e;
        }
        if (valid)
            *valid = !xml.hasError();
        return all;
    }

    static QList<Element> in(const QList<Element>& all, const QString& group, const char* name)
    {
        QList<Element> found;
        for (const Element& e : all) {
            if (e.group == group && e.name == QLatin1String(name))
                found << e;
        }
        return found;
    }

    static QString texts(const QList<Element>& all)
    {
        QStringList words;
        for (const Element& e : all)
            words << e.text;
        return words.join(QLatin1Char(' '));
    }

private slots:
    void figures()
    {
        QCOMPARE(tQuantile975(1), 12.706);
        QCOMPARE(tQuantile975(30), 2.042);
        QVERIFY(std::abs(tQuantile975(60) - 2.000) < 1e-3);
        QVERIFY(std::abs(tQuantile975(120) - 1.980) < 1e-3);
        const ScaleChart chart = scaleChart(group(), {}, {});
        const ScaleChart::Scale& first = chart.scales[0];
        QCOMPARE(first.mean, 4.0);
        // sd 3, so the standard error is sqrt(3); t with 2 degrees of freedom 4.303.
        QVERIFY(std::abs(first.high - (4 + 4.303 * std::sqrt(3.0))) < 1e-9);
        QVERIFY(std::abs(first.low - (4 - 4.303 * std::sqrt(3.0))) < 1e-9);
        // Quartiles as R's quantile(c(1, 4, 7)): 2.5, 4, 5.5.
        QCOMPARE(first.firstQuartile, 2.5);
        QCOMPARE(first.median, 4.0);
        QCOMPARE(first.thirdQuartile, 5.5);
        QCOMPARE(chart.scales[6].low, chart.scales[6].high); // no spread
        QVERIFY(std::isnan(first.respondent));
    }

    // Per scale a point and a bar, not lines across the scales; two decimals; the middle and
    // the scale where higher is worse named.
    void groupIsDrawnAsMeansWithIntervals()
    {
        bool valid = false;
        const QList<Element> svg =
            elements(scaleChartSvg(scaleChart(group(), {}, "Использовано отчётов: 3")), &valid);
        QVERIFY(valid);
        const QList<Element> dots = in(svg, "means", "circle");
        QCOMPARE(dots.size(), 7);
        for (const Element& line : in(svg, "means", "line"))
            QVERIFY2(std::abs(line.at("x1") - line.at("x2")) <= 14, "a line joins two scales");
        QVERIFY(std::none_of(svg.cbegin(), svg.cend(), [](const Element& e) {
            return e.name == QLatin1String("path") || e.name == QLatin1String("polyline");
        }));
        QStringList scores;
        for (const Element& e : in(svg, "means", "text"))
            scores << e.text;
        QCOMPARE(scores, (QStringList{"4,00", "3,00", "3,00", "4,00", "5,00", "2,83", "2,00"}));
        // Scale 7's bar has no length: every score 2.
        const QString words = texts(svg);
        QVERIFY2(words.contains(QStringLiteral("середина шкалы")) ||
                     words.contains(QStringLiteral("середина")),
                 qPrintable(words));
        QVERIFY(words.contains(QStringLiteral("а не норма")));
        QVERIFY(words.contains(QStringLiteral("95 %-й доверительный интервал")));
        QCOMPARE(in(svg, "axis higher-is-worse", "text").last().text,
                 QStringLiteral("(выше - хуже)"));
        int worse = 0;
        for (const Element& e : svg)
            worse += e.group == QLatin1String("axis higher-is-worse") && e.name == "line" &&
                     e.attributes.value("x1") == e.attributes.value("x2");
        QCOMPARE(worse, 1); // one axis, scale 5's
        QCOMPARE(in(svg, "", "text").last().text, QStringLiteral("Использовано отчётов: 3"));
        // Each axis is marked in its own points and named under it.
        QList<QStringList> axes;
        for (const Element& e : svg) {
            if (!e.group.startsWith(QLatin1String("axis")))
                continue;
            if (e.attributes.value("class") == QLatin1String("point")) {
                if (axes.isEmpty() || e.text == QLatin1String("1"))
                    axes << QStringList();
                axes.back() << e.text;
            }
        }
        QCOMPARE(axes.size(), 7);
        for (int k = 0; k < 7; ++k) {
            QStringList points;
            for (int v = 1; v <= Scales::maximum(k); ++v)
                points << QString::number(v);
            QCOMPARE(axes[k], points);
            QVERIFY(words.contains(Scales::name(k).section(' ', 0, 0)));
        }
    }

    // Scales of 7, 5 and 3 points meet on one scale: the same share stands at the same height,
    // on the common scale's line for it.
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
        const QList<Element> svg =
            elements(scaleChartSvg(scaleChart({scored("A", scores), scored("B", scores)}, {}, {})));
        const QList<Element> grid = in(svg, "grid", "line");
        QCOMPARE(grid.size(), 5);
        for (const Element& dot : in(svg, "means", "circle"))
            QCOMPARE(dot.at("cy"), grid[gridLine].at("y1"));
    }

    // One respondent against the group: the group's quartiles as boxes, the respondent's scores
    // as points with their values.
    void respondentAgainstTheQuartiles()
    {
        const QList<Element> svg = elements(scaleChartSvg(scaleChart(group(), "g3", {})));
        QCOMPARE(in(svg, "quartiles", "rect").size(), 7);
        QCOMPARE(in(svg, "means", "circle").size(), 0);
        QCOMPARE(in(svg, "respondent", "circle").size(), 7);
        QStringList scores;
        for (const Element& e : in(svg, "respondent", "text"))
            scores << e.text;
        QCOMPARE(scores, (QStringList{"7,00", "5,00", "3,00", "4,00", "5,00", "5,00", "2,00"}));
        QVERIFY(
            texts(svg).contains(QStringLiteral("Респондент G3 на фоне группы (3 респондента)")));
        // Scale 1's box from the first quartile (2.5) to the third (5.5) of 1-7.
        const Element box = in(svg, "quartiles", "rect")[0];
        const QList<Element> grid = in(svg, "grid", "line");
        const double perPoint = (grid[0].at("y1") - grid[4].at("y1")) / 6;
        QVERIFY(std::abs(box.at("height") - 3 * perPoint) < 0.2);
    }

    // --chart-respondent names a report among those used.
    void unknownRespondentIsRefused()
    {
        QTemporaryDir dir;
        QVERIFY(!StationReports::write(runOf("R1", 1), dir.filePath("Results")).isEmpty());
        const CommandOutcome o = collect({"--chart", dir.filePath("c.svg"), "--chart-respondent",
                                          "X9", dir.filePath("Results")});
        QCOMPARE(o.status, int(CollectCommand::Failed));
        QVERIFY2(o.err.contains(QStringLiteral("отчёта с кодом «X9» и баллами всех семи шкал")),
                 qPrintable(o.err));
    }

    // The same drawing painted: a PNG that ImageMagick reads at twice the chart's size, with
    // the means' points where the SVG has them; a PDF page.
    void paintedAsPngAndPdf()
    {
        const ScaleChart chart = scaleChart(group(), {}, {});
        QString problem;
        const std::optional<QByteArray> png =
            ChartPainter::paint(chart, ChartFiles::Kind::Png, problem);
        QVERIFY2(png, qPrintable(problem));
        QTemporaryDir dir;
        QVERIFY(writeFile(dir.filePath("chart.png"), *png));
#ifndef Q_OS_WIN // ImageMagick is a program of the Linux host, where this reads it
        const QString identify = QStandardPaths::findExecutable("identify");
        if (identify.isEmpty())
            QFAIL("identify not found: the Debian package imagemagick is needed");
        QProcess magick;
        magick.start(identify, {"-format", "%m %w %h", dir.filePath("chart.png")});
        QVERIFY(magick.waitForFinished(60'000));
        QCOMPARE(QString::fromLatin1(magick.readAllStandardOutput()).trimmed(),
                 QStringLiteral("PNG 2000 1240"));
#endif
        const QImage image = QImage::fromData(*png, "PNG");
        QCOMPARE(image.size(), QSize(2000, 1240));
        for (const Element& dot : in(elements(scaleChartSvg(chart)), "means", "circle")) {
            const QColor pixel = image.pixelColor(int(dot.at("cx") * 2), int(dot.at("cy") * 2));
            QCOMPARE(pixel.name(), QStringLiteral("#c0392b"));
        }
        const std::optional<QByteArray> pdf =
            ChartPainter::paint(chart, ChartFiles::Kind::Pdf, problem);
        QVERIFY2(pdf, qPrintable(problem));
        QVERIFY(pdf->startsWith("%PDF-"));
        QVERIFY(pdf->trimmed().endsWith("%%EOF"));
        QCOMPARE(pdf->count("/Type /Page\n") + pdf->count("/Type /Page "), 1);
    }

    // The program itself paints them, with no display, and says nothing of its GUI library.
    void theToolWritesPngAndPdf()
    {
        QTemporaryDir dir;
        QVERIFY(!StationReports::write(runOf("R1", 1), dir.filePath("Results")).isEmpty());
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("DISPLAY");
        environment.remove("XDG_RUNTIME_DIR");
        tool.setProcessEnvironment(environment);
        tool.start(QStringLiteral(ORIN_COLLECT_TOOL),
                   {"--chart-png", dir.filePath("c.png"), "--chart-pdf", dir.filePath("c.pdf"),
                    "-o", dir.filePath("t.csv"), dir.filePath("Results")});
        QVERIFY(tool.waitForFinished(60'000));
        // Windows' console ends the lines in CR LF.
        const QString err =
            QString::fromUtf8(tool.readAllStandardError()).remove(QLatin1Char('\r'));
        QCOMPARE(tool.exitCode(), 0);
        QCOMPARE(err, QStringLiteral("Отчётов в таблице: 1, отклонено файлов: 0, отчётов с "
                                     "пометками: 0, пропущено: 0\n"));
        QCOMPARE(QImage(dir.filePath("c.png")).size(), QSize(2000, 1240));
        QFile pdf(dir.filePath("c.pdf"));
        QVERIFY(pdf.open(QIODevice::ReadOnly) && pdf.read(5) == "%PDF-");
    }
};

int main(int argc, char* argv[])
{
    // The painter's fonts need a GUI application, offscreen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ScaleChartTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ScaleChartTest.moc"
