#include "ScaleChart.h"

#include "Reliability.h"
#include "Scales.h"

#include <QStringList>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cmath>

namespace {

constexpr double Left = 110;
constexpr double Right = 70;
constexpr double Top = 120;
constexpr double PlotHeight = 320;
constexpr qsizetype NameLineLength = 16;
constexpr std::array<int, 5> GridShares{0, 25, 50, 75, 100};

const QString GroupColour = QStringLiteral("#c0392b");
const QString QuartileColour = QStringLiteral("#2c5d8f");
const QString WorseColour = QStringLiteral("#7d3c98");
const QString AxisColour = QStringLiteral("#555555");

bool hasAll(const CollectedReport& r)
{
    return std::none_of(r.run.scores.cbegin(), r.run.scores.cend(),
                        [](double s) { return std::isnan(s); });
}

// The quantile of sorted values as R's default (type 7) computes it.
double quantile(const std::vector<double>& sorted, double p)
{
    if (sorted.empty())
        return std::nan("");
    const double at = p * static_cast<double>(sorted.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(at));
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] + (at - static_cast<double>(below)) * (sorted[above] - sorted[below]);
}

double axisX(int scale)
{
    return Left + scale * (ChartCanvas::Width - Left - Right) / (Resource::ScaleCount - 1);
}

double shareY(double share)
{
    return Top + (1 - std::clamp(share, 0.0, 1.0)) * PlotHeight;
}

double valueY(int scale, double value)
{
    return shareY((value - 1) / (Scales::maximum(scale) - 1));
}

// Two decimals with the decimal comma of the chart's Russian texts.
QString figure(double v)
{
    return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

// "1 респондент", "3 респондента", "12 респондентов".
QString respondents(int count)
{
    const int lastTwo = count % 100;
    const int last = count % 10;
    const char* ending = (lastTwo >= 11 && lastTwo <= 14) || last == 0 || last >= 5 ? "ов"
                         : last == 1                                                ? ""
                                                                                    : "а";
    return QStringLiteral("%1 респондент%2").arg(count).arg(QString::fromUtf8(ending));
}

QStringList nameLines(const QString& name)
{
    QStringList lines;
    for (const QString& word : name.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!lines.isEmpty() && lines.back().size() + 1 + word.size() <= NameLineLength)
            lines.back() += QLatin1Char(' ') + word;
        else
            lines << word;
    }
    return lines;
}

using Anchor = ChartCanvas::Anchor;

void drawTitle(ChartCanvas& c, const ScaleChart& chart)
{
    QString title;
    if (!chart.respondent.isEmpty())
        title = QStringLiteral("Респондент %1 на фоне группы (%2): квартили группы")
                    .arg(chart.respondent, respondents(chart.reports));
    else if (chart.reports == 1)
        title = QStringLiteral("Баллы шкал: 1 респондент");
    else
        title = QStringLiteral("Баллы шкал: среднее и 95 %-й доверительный интервал, ") +
                respondents(chart.reports);
    c.text({20, 30}, title, {.size = 18, .bold = true}, QStringLiteral("title"));
    c.text({20, 50},
           QStringLiteral("Каждая шкала - на общей шкале от 0 % (балл 1) до 100 % (наибольший "
                          "балл); деления оси - баллы самой шкалы; шкалы не связаны линией"),
           {.size = 12});
    c.text({20, 68}, QStringLiteral("Пунктир - середина каждой шкалы, а не норма"), {.size = 12});
}

void drawGrid(ChartCanvas& c)
{
    c.begin(QStringLiteral("grid"));
    const double from = axisX(0) - 30;
    const double to = axisX(Resource::ScaleCount - 1) + 30;
    for (const int share : GridShares) {
        const double y = shareY(share / 100.0);
        const bool middle = share == 50;
        c.line({from, y}, {to, y},
               {.colour = middle ? QStringLiteral("#8a8a8a") : QStringLiteral("#dddddd"),
                .dashed = middle});
        c.text({from - 8, y + 4}, QStringLiteral("%1 %").arg(share),
               {.size = 12, .anchor = Anchor::End}, QStringLiteral("share"));
    }
    c.text({from - 8, shareY(0.5) + 18}, QStringLiteral("середина"),
           {.size = 11, .anchor = Anchor::End}, QStringLiteral("middle"));
    c.text({from - 8, shareY(0.5) + 31}, QStringLiteral("шкалы"),
           {.size = 11, .anchor = Anchor::End}, QStringLiteral("middle"));
    c.end();
}

void drawAxis(ChartCanvas& c, int k)
{
    const double x = axisX(k);
    const int top = Scales::maximum(k);
    const bool worse = Scales::higherIsWorse(k);
    const QString colour = worse ? WorseColour : AxisColour;
    c.begin(worse ? QStringLiteral("axis higher-is-worse") : QStringLiteral("axis"));
    c.line({x, valueY(k, top)}, {x, valueY(k, 1)}, {.colour = colour});
    for (int v = 1; v <= top; ++v) {
        c.line({x - 4, valueY(k, v)}, {x + 4, valueY(k, v)}, {.colour = colour});
        c.text({x - 8, valueY(k, v) + 4}, QString::number(v),
               {.colour = colour, .size = 11, .anchor = Anchor::End}, QStringLiteral("point"));
    }
    const QStringList lines = nameLines(QStringLiteral("%1 (1-%2)").arg(Scales::name(k)).arg(top));
    double y = Top + PlotHeight + 30;
    for (const QString& line : lines) {
        c.text({x, y}, line,
               {.colour = worse ? WorseColour : QStringLiteral("#222222"),
                .size = 12,
                .anchor = Anchor::Middle},
               QStringLiteral("name"));
        y += 16;
    }
    if (worse) {
        c.text({x, y + 2}, QStringLiteral("(выше - хуже)"),
               {.colour = WorseColour, .size = 12, .anchor = Anchor::Middle, .bold = true},
               QStringLiteral("worse"));
    }
    c.end();
}

// The value written beside its point.
void label(ChartCanvas& c, double x, double y, double value, const QString& colour)
{
    c.text({x + 10, y - 6}, figure(value), {.colour = colour, .size = 13, .bold = true},
           QStringLiteral("score"));
}

void drawMeans(ChartCanvas& c, const ScaleChart& chart)
{
    c.begin(QStringLiteral("means"));
    for (int k = 0; k < Resource::ScaleCount; ++k) {
        const ScaleChart::Scale& s = chart.scales[static_cast<std::size_t>(k)];
        const double x = axisX(k);
        if (s.count > 1) {
            const ChartCanvas::Pen bar{.colour = GroupColour, .width = 2};
            c.line({x, valueY(k, s.low)}, {x, valueY(k, s.high)}, bar);
            c.line({x - 7, valueY(k, s.low)}, {x + 7, valueY(k, s.low)}, bar);
            c.line({x - 7, valueY(k, s.high)}, {x + 7, valueY(k, s.high)}, bar);
        }
        c.dot({x, valueY(k, s.mean)}, 5, GroupColour);
        label(c, x, valueY(k, s.mean), s.mean, GroupColour);
    }
    c.end();
}

void drawRespondent(ChartCanvas& c, const ScaleChart& chart)
{
    c.begin(QStringLiteral("quartiles"));
    for (int k = 0; k < Resource::ScaleCount; ++k) {
        const ScaleChart::Scale& s = chart.scales[static_cast<std::size_t>(k)];
        const double x = axisX(k);
        const double top = valueY(k, s.thirdQuartile);
        const double bottom = valueY(k, s.firstQuartile);
        c.box(QRectF(x - 14, top, 28, std::max(bottom - top, 1.0)), QuartileColour, 0.25,
              {.colour = QuartileColour});
        c.line({x - 14, valueY(k, s.median)}, {x + 14, valueY(k, s.median)},
               {.colour = QuartileColour, .width = 2.5});
    }
    c.end();
    c.begin(QStringLiteral("respondent"));
    for (int k = 0; k < Resource::ScaleCount; ++k) {
        const double v = chart.scales[static_cast<std::size_t>(k)].respondent;
        c.dot({axisX(k), valueY(k, v)}, 6, GroupColour);
        label(c, axisX(k) + 8, valueY(k, v), v, GroupColour);
    }
    c.end();
}

void drawLegend(ChartCanvas& c, const ScaleChart& chart)
{
    c.begin(QStringLiteral("legend"));
    const double y = 92;
    if (!chart.respondent.isEmpty()) {
        c.box(QRectF(20, y - 9, 20, 12), QuartileColour, 0.25, {.colour = QuartileColour});
        c.text({48, y + 2},
               QStringLiteral("группа: от первого до третьего квартиля, линия - медиана"),
               {.size = 13});
        c.dot({540, y - 3}, 6, GroupColour);
        c.text({552, y + 2}, QStringLiteral("респондент %1").arg(chart.respondent), {.size = 13});
    } else if (chart.reports > 1) {
        c.dot({30, y - 3}, 5, GroupColour);
        c.line({30, y - 12}, {30, y + 6}, {.colour = GroupColour, .width = 2});
        c.text({48, y + 2}, QStringLiteral("среднее и его 95 %-й доверительный интервал"),
               {.size = 13});
    }
    c.end();
}

// The SVG canvas: each call an element, as XML text.
class SvgCanvas : public ChartCanvas
{
public:
    explicit SvgCanvas(QByteArray* bytes) : m_xml(bytes) {}

    void start()
    {
        m_xml.setAutoFormatting(true);
        m_xml.writeStartDocument();
        m_xml.writeStartElement(QStringLiteral("svg"));
        m_xml.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
        m_xml.writeAttribute(QStringLiteral("width"), number(Width));
        m_xml.writeAttribute(QStringLiteral("height"), number(Height));
        m_xml.writeAttribute(QStringLiteral("viewBox"),
                             QStringLiteral("0 0 %1 %2").arg(number(Width), number(Height)));
        m_xml.writeAttribute(QStringLiteral("font-family"),
                             QStringLiteral("DejaVu Sans, sans-serif"));
        m_xml.writeTextElement(QStringLiteral("title"), QStringLiteral("Баллы шкал"));
        m_xml.writeEmptyElement(QStringLiteral("rect"));
        m_xml.writeAttribute(QStringLiteral("width"), QStringLiteral("100%"));
        m_xml.writeAttribute(QStringLiteral("height"), QStringLiteral("100%"));
        m_xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("white"));
    }

    void finish()
    {
        m_xml.writeEndElement();
        m_xml.writeEndDocument();
    }

    void begin(const QString& role) override
    {
        m_xml.writeStartElement(QStringLiteral("g"));
        m_xml.writeAttribute(QStringLiteral("class"), role);
    }
    void end() override { m_xml.writeEndElement(); }

    void line(QPointF from, QPointF to, const Pen& pen) override
    {
        m_xml.writeEmptyElement(QStringLiteral("line"));
        m_xml.writeAttribute(QStringLiteral("x1"), number(from.x()));
        m_xml.writeAttribute(QStringLiteral("y1"), number(from.y()));
        m_xml.writeAttribute(QStringLiteral("x2"), number(to.x()));
        m_xml.writeAttribute(QStringLiteral("y2"), number(to.y()));
        stroke(pen);
    }

    void box(const QRectF& area, const QString& fill, double opacity, const Pen& pen) override
    {
        m_xml.writeEmptyElement(QStringLiteral("rect"));
        m_xml.writeAttribute(QStringLiteral("x"), number(area.x()));
        m_xml.writeAttribute(QStringLiteral("y"), number(area.y()));
        m_xml.writeAttribute(QStringLiteral("width"), number(area.width()));
        m_xml.writeAttribute(QStringLiteral("height"), number(area.height()));
        m_xml.writeAttribute(QStringLiteral("fill"), fill);
        m_xml.writeAttribute(QStringLiteral("fill-opacity"), number(opacity));
        stroke(pen);
    }

    void dot(QPointF centre, double radius, const QString& fill) override
    {
        m_xml.writeEmptyElement(QStringLiteral("circle"));
        m_xml.writeAttribute(QStringLiteral("cx"), number(centre.x()));
        m_xml.writeAttribute(QStringLiteral("cy"), number(centre.y()));
        m_xml.writeAttribute(QStringLiteral("r"), number(radius));
        m_xml.writeAttribute(QStringLiteral("fill"), fill);
    }

    void text(QPointF at, const QString& text, const Text& style, const QString& role) override
    {
        m_xml.writeStartElement(QStringLiteral("text"));
        if (!role.isEmpty())
            m_xml.writeAttribute(QStringLiteral("class"), role);
        m_xml.writeAttribute(QStringLiteral("x"), number(at.x()));
        m_xml.writeAttribute(QStringLiteral("y"), number(at.y()));
        m_xml.writeAttribute(QStringLiteral("text-anchor"),
                             style.anchor == Anchor::Start    ? QStringLiteral("start")
                             : style.anchor == Anchor::Middle ? QStringLiteral("middle")
                                                              : QStringLiteral("end"));
        m_xml.writeAttribute(QStringLiteral("font-size"), number(style.size));
        if (style.bold)
            m_xml.writeAttribute(QStringLiteral("font-weight"), QStringLiteral("bold"));
        m_xml.writeAttribute(QStringLiteral("fill"), style.colour);
        m_xml.writeCharacters(text);
        m_xml.writeEndElement();
    }

private:
    static QString number(double v) { return QString::number(v, 'f', 1); }

    void stroke(const Pen& pen)
    {
        m_xml.writeAttribute(QStringLiteral("stroke"), pen.colour);
        m_xml.writeAttribute(QStringLiteral("stroke-width"), number(pen.width));
        if (pen.dashed)
            m_xml.writeAttribute(QStringLiteral("stroke-dasharray"), QStringLiteral("6 4"));
        if (pen.opacity < 1)
            m_xml.writeAttribute(QStringLiteral("stroke-opacity"), number(pen.opacity));
    }

    QXmlStreamWriter m_xml;
};

} // namespace

double tQuantile975(int freedom)
{
    // Exact to three decimals up to 30 degrees of freedom; beyond, the Cornish-Fisher series.
    static constexpr std::array<double, 30> Table{
        12.706, 4.303, 3.182, 2.776, 2.571, 2.447, 2.365, 2.306, 2.262, 2.228,
        2.201,  2.179, 2.160, 2.145, 2.131, 2.120, 2.110, 2.101, 2.093, 2.086,
        2.080,  2.074, 2.069, 2.064, 2.060, 2.056, 2.052, 2.048, 2.045, 2.042};
    if (freedom < 1)
        return std::nan("");
    if (freedom <= static_cast<int>(Table.size()))
        return Table[static_cast<std::size_t>(freedom - 1)];
    const double z = 1.959963984540054;
    const double n = freedom;
    return z + (z * z * z + z) / (4 * n) +
           (5 * std::pow(z, 5) + 16 * z * z * z + 3 * z) / (96 * n * n);
}

ScaleChart scaleChart(const std::vector<CollectedReport>& reports, const QString& respondent,
                      const QString& note)
{
    ScaleChart chart;
    chart.note = note;
    std::vector<const CollectedReport*> drawn;
    const CollectedReport* chosen = nullptr;
    for (const CollectedReport& r : reports) {
        if (!hasAll(r))
            continue;
        drawn.push_back(&r);
        if (!respondent.isEmpty() && !chosen &&
            r.run.code.compare(respondent, Qt::CaseInsensitive) == 0)
            chosen = &r;
    }
    chart.reports = static_cast<int>(drawn.size());
    if (chosen)
        chart.respondent = chosen->run.code;
    for (int k = 0; k < Resource::ScaleCount; ++k) {
        const auto slot = static_cast<std::size_t>(k);
        std::vector<double> scores;
        for (const CollectedReport* r : drawn)
            scores.push_back(r->run.scores[slot]);
        std::sort(scores.begin(), scores.end());
        ScaleChart::Scale& s = chart.scales[slot];
        s.count = static_cast<int>(scores.size());
        s.respondent = chosen ? chosen->run.scores[slot] : std::nan("");
        if (scores.empty())
            continue;
        double sum = 0;
        for (const double v : scores)
            sum += v;
        s.mean = sum / s.count;
        s.low = s.high = s.mean;
        if (s.count > 1) {
            double squares = 0;
            for (const double v : scores)
                squares += (v - s.mean) * (v - s.mean);
            const double error = std::sqrt(squares / (s.count - 1) / s.count);
            s.low = s.mean - tQuantile975(s.count - 1) * error;
            s.high = s.mean + tQuantile975(s.count - 1) * error;
        }
        s.firstQuartile = quantile(scores, 0.25);
        s.median = quantile(scores, 0.5);
        s.thirdQuartile = quantile(scores, 0.75);
    }
    return chart;
}

void drawScaleChart(ChartCanvas& canvas, const ScaleChart& chart)
{
    drawTitle(canvas, chart);
    drawLegend(canvas, chart);
    drawGrid(canvas);
    for (int k = 0; k < Resource::ScaleCount; ++k)
        drawAxis(canvas, k);
    if (!chart.respondent.isEmpty())
        drawRespondent(canvas, chart);
    else if (chart.reports > 0)
        drawMeans(canvas, chart);
    if (!chart.note.isEmpty())
        canvas.text({20, ChartCanvas::Height - 14}, chart.note,
                    {.colour = QStringLiteral("#555555"), .size = 12}, QStringLiteral("note"));
}

QByteArray scaleChartSvg(const ScaleChart& chart)
{
    QByteArray bytes;
    SvgCanvas canvas(&bytes);
    canvas.start();
    drawScaleChart(canvas, chart);
    canvas.finish();
    return bytes;
}
