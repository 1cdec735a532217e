#include "ProfileChart.h"

#include "Scales.h"

#include <QStringList>
#include <QXmlStreamWriter>
#include <algorithm>

namespace {

// Sizes are in viewBox units. Left and Right leave 820 of the 1000 for the axes, and the plot runs
// from 100 down to 440, so 140 units remain beneath it for the scale names.
constexpr double Width = 1000;
constexpr double Height = 580;
constexpr double Left = 110;
constexpr double Right = 70;
constexpr double Top = 100;
constexpr double PlotHeight = 340;
constexpr qsizetype NameLineLength = 16;
// The common scale's lines, in per cent of a scale's range.
constexpr std::array<int, 5> GridShares{0, 25, 50, 75, 100};

const QString RespondentColour = QStringLiteral("#2c5d8f");
const QString MeanColour = QStringLiteral("#c0392b");

// The first axis stands at Left and the last at Width - Right, with equal gaps between. For seven
// scales the gap is 820 / 6, so scale 1 stands at 110 + 136.67 = 246.67. The product is a double
// before the division, so no integer rounding creeps in.
double axisX(int scale)
{
    return Left + scale * (Width - Left - Right) / (Resource::ScaleCount - 1);
}

// Where a share of the range (0 to 1) stands.
double shareY(double share)
{
    // SVG's y grows downwards, hence 1 - share: share 1 gives 100, 0.5 gives 270 and 0 gives 440.
    // The clamp pins values beyond the range to the plot's edge, which the band needs when a mean
    // plus or minus its deviation leaves the scale.
    return Top + (1 - std::clamp(share, 0.0, 1.0)) * PlotHeight;
}

// A score as its share of the scale's range: 1 is none of it, the top all of it.
double shareOf(int scale, double value)
{
    // Built on the first call and kept, because this runs for each score of each report. The array
    // is indexed without a check, so scale must lie in 0 to ScaleCount - 1.
    static const auto tops = [] {
        std::array<int, Resource::ScaleCount> maxima{};
        for (int k = 0; k < Resource::ScaleCount; ++k)
            maxima[static_cast<std::size_t>(k)] = Scales::maximum(k);
        return maxima;
    }();
    const double top = tops[static_cast<std::size_t>(scale)];
    // A 4 on a scale topped at 7 gives 3 / 6 = 0.5, the same share as a 3 on a scale topped at 5.
    // The top must be above 1, or the division has no meaning. Values outside the range give
    // shares below 0 or above 1, which shareY then cuts.
    return (value - 1) / (top - 1);
}

double valueY(int scale, double value)
{
    return shareY(shareOf(scale, value));
}

// One decimal, as the coordinates need; by hand, since a chart holds tens of thousands.
void appendCoordinate(QString& out, double v)
{
    // Rounding to whole tenths first lets a carry reach the integer part: 99.96 becomes 1000
    // tenths and prints as 100.0. For 246.67 it is 2467, split into 246 and 7.
    const long tenths = std::lround(v * 10);
    out += QString::number(tenths / 10);
    out += QLatin1Char('.');
    out += QChar(u'0' + static_cast<char16_t>(std::labs(tenths % 10)));
}

QString coordinate(double v)
{
    QString text;
    appendCoordinate(text, v);
    return text;
}

// "M x y L x y ..." through the values of the seven scales.
template <typename ValueOf> QString polyline(ValueOf valueOf)
{
    // valueOf is asked once per scale, in scale order, and returns a score, not a coordinate. The
    // path is left open, so a caller can go on adding points, as the band does.
    QString d;
    d.reserve(7 * 14);
    for (int k = 0; k < Resource::ScaleCount; ++k) {
        d += k == 0 ? u"M " : u" L ";
        appendCoordinate(d, axisX(k));
        d += QLatin1Char(' ');
        appendCoordinate(d, valueY(k, valueOf(k)));
    }
    return d;
}

// A score for reading, with the decimal comma of the chart's Russian texts.
QString points(double v)
{
    return QString::number(v, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
}

// A scale's name broken into short lines at blanks, to fit under its axis.
QStringList nameLines(const QString& name)
{
    // Words join a line while the line, a blank and the word stay within 16 characters. "Отношение
    // к работе" breaks before its last word, since 11 + 1 + 6 = 18. A longer word gets a line to
    // itself uncut, and repeated blanks leave no empty words.
    QStringList lines;
    for (const QString& word : name.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!lines.isEmpty() && lines.back().size() + 1 + word.size() <= NameLineLength)
            lines.back() += QLatin1Char(' ') + word;
        else
            lines << word;
    }
    return lines;
}

void writeText(QXmlStreamWriter& xml, double x, double y, const QString& text,
               const QString& anchor, const QString& size, const QString& cssClass = QString())
{
    xml.writeStartElement(QStringLiteral("text"));
    if (!cssClass.isEmpty())
        xml.writeAttribute(QStringLiteral("class"), cssClass);
    xml.writeAttribute(QStringLiteral("x"), coordinate(x));
    xml.writeAttribute(QStringLiteral("y"), coordinate(y));
    xml.writeAttribute(QStringLiteral("text-anchor"), anchor);
    xml.writeAttribute(QStringLiteral("font-size"), size);
    xml.writeCharacters(text);
    xml.writeEndElement();
}

void writePath(QXmlStreamWriter& xml, const QString& cssClass, const QString& d)
{
    xml.writeStartElement(QStringLiteral("path"));
    xml.writeAttribute(QStringLiteral("class"), cssClass);
    xml.writeAttribute(QStringLiteral("d"), d);
    xml.writeEndElement();
}

// The common scale: a line every quarter of the range across all axes, the middle one marked,
// labelled in per cent on the left.
void writeGrid(QXmlStreamWriter& xml)
{
    xml.writeStartElement(QStringLiteral("g"));
    xml.writeAttribute(QStringLiteral("class"), QStringLiteral("grid"));
    const double from = axisX(0) - 30;
    const double to = axisX(Resource::ScaleCount - 1) + 30;
    for (const int share : GridShares) {
        const double y = shareY(share / 100.0);
        xml.writeStartElement(QStringLiteral("path"));
        xml.writeAttribute(
            QStringLiteral("d"),
            QStringLiteral("M %1 %2 H %3").arg(coordinate(from), coordinate(y), coordinate(to)));
        xml.writeAttribute(QStringLiteral("stroke"),
                           share == 50 ? QStringLiteral("#9a9a9a") : QStringLiteral("#dddddd"));
        if (share == 50)
            xml.writeAttribute(QStringLiteral("stroke-dasharray"), QStringLiteral("6 4"));
        xml.writeEndElement();
        // The label ends 8 units left of the line; the 4 units added to y lower the baseline so
        // that the figures sit roughly centred on the line.
        writeText(xml, from - 8, y + 4, QStringLiteral("%1 %").arg(share), QStringLiteral("end"),
                  QStringLiteral("12"), QStringLiteral("share"));
    }
    writeText(xml, from - 8, shareY(0.5) + 18, QStringLiteral("середина"), QStringLiteral("end"),
              QStringLiteral("11"));
    xml.writeEndElement();
}

// Each scale's axis, marked and labelled in its own points at their shares, and its name.
void writeAxes(QXmlStreamWriter& xml)
{
    for (int k = 0; k < Resource::ScaleCount; ++k) {
        const double x = axisX(k);
        const int top = Scales::maximum(k);
        xml.writeStartElement(QStringLiteral("g"));
        xml.writeAttribute(QStringLiteral("class"), QStringLiteral("axis"));
        QString d = QStringLiteral("M %1 %2 V %3")
                        .arg(coordinate(x), coordinate(valueY(k, top)), coordinate(valueY(k, 1)));
        // The marks join the axis's own path as extra subpaths, 8 units wide and centred on the
        // axis. A scale topped at 5 gets them at shares 0, 0.25, 0.5, 0.75 and 1.
        for (int v = 1; v <= top; ++v)
            d += QStringLiteral(" M %1 %2 h 8").arg(coordinate(x - 4), coordinate(valueY(k, v)));
        xml.writeStartElement(QStringLiteral("path"));
        xml.writeAttribute(QStringLiteral("d"), d);
        xml.writeAttribute(QStringLiteral("stroke"), QStringLiteral("#555555"));
        xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("g"));
        xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("#555555"));
        for (int v = 1; v <= top; ++v)
            writeText(xml, x - 8, valueY(k, v) + 4, QString::number(v), QStringLiteral("end"),
                      QStringLiteral("11"), QStringLiteral("point"));
        xml.writeEndElement();
        const QStringList lines =
            nameLines(QStringLiteral("%1 (1-%2)").arg(Scales::name(k)).arg(top));
        // The first baseline is 100 + 340 + 32 = 472, then 16 units a line. A seventh line would
        // stand at 568, the last one inside the height of 580.
        for (qsizetype i = 0; i < lines.size(); ++i)
            writeText(xml, x, Top + PlotHeight + 32 + 16 * static_cast<double>(i), lines[i],
                      QStringLiteral("middle"), QStringLiteral("12"));
        xml.writeEndElement();
    }
}

void writeRespondents(QXmlStreamWriter& xml, const std::vector<CollectedReport>& reports)
{
    xml.writeStartElement(QStringLiteral("g"));
    xml.writeAttribute(QStringLiteral("class"), QStringLiteral("respondents"));
    xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("none"));
    xml.writeAttribute(QStringLiteral("stroke"), RespondentColour);
    // Fainter as the group grows, so that a crowd of lines stays readable.
    const double opacity =
        std::clamp(6.0 / static_cast<double>(std::max<std::size_t>(reports.size(), 1)), 0.03, 0.5);
    // Up to 12 reports keep the full 0.5, 60 get 6 / 60 = 0.1, and from 200 on the floor of 0.03
    // keeps the lines from vanishing. Taking the count as at least 1 avoids a division by zero.
    // Set once on the group, the value is inherited by each path inside.
    xml.writeAttribute(QStringLiteral("stroke-opacity"), QString::number(opacity, 'f', 3));
    xml.writeAttribute(QStringLiteral("stroke-width"), QStringLiteral("1.5"));
    for (const CollectedReport& r : reports) {
        writePath(xml, QStringLiteral("respondent"),
                  polyline([&](int k) { return r.run.scores[static_cast<std::size_t>(k)]; }));
    }
    xml.writeEndElement();
}

// The profile drawn over the others: the group's mean with a band of one standard deviation
// either side, or the one respondent's own; each point labelled with its score.
void writeProfile(QXmlStreamWriter& xml, const ScaleSummary& summary, bool band)
{
    const auto stats = [&](int k) -> const ScaleStatistics& {
        return summary[static_cast<std::size_t>(k)];
    };
    xml.writeStartElement(QStringLiteral("g"));
    xml.writeAttribute(QStringLiteral("class"), QStringLiteral("group"));
    if (band) {
        // Up along mean + sd, back along mean - sd.
        QString d = polyline([&](int k) { return stats(k).mean + stats(k).standardDeviation; });
        // Going back from the last scale to the first makes the outline run round the band; in
        // scale order its edges would cross it. Both edges go through the clamp: a mean of 6.5
        // with a deviation of 1 on a scale topped at 7 gives 7.5, drawn at 7.
        for (int k = Resource::ScaleCount - 1; k >= 0; --k) {
            d += QStringLiteral(" L %1 %2")
                     .arg(coordinate(axisX(k)),
                          coordinate(valueY(k, stats(k).mean - stats(k).standardDeviation)));
        }
        d += QStringLiteral(" Z");
        xml.writeStartElement(QStringLiteral("path"));
        xml.writeAttribute(QStringLiteral("class"), QStringLiteral("sd-band"));
        xml.writeAttribute(QStringLiteral("d"), d);
        xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("#d35400"));
        xml.writeAttribute(QStringLiteral("fill-opacity"), QStringLiteral("0.15"));
        xml.writeAttribute(QStringLiteral("stroke"), QStringLiteral("#d35400"));
        xml.writeAttribute(QStringLiteral("stroke-opacity"), QStringLiteral("0.5"));
        xml.writeAttribute(QStringLiteral("stroke-dasharray"), QStringLiteral("4 3"));
        xml.writeEndElement();
    }
    xml.writeStartElement(QStringLiteral("path"));
    xml.writeAttribute(QStringLiteral("class"), QStringLiteral("mean"));
    xml.writeAttribute(QStringLiteral("d"), polyline([&](int k) { return stats(k).mean; }));
    xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("none"));
    xml.writeAttribute(QStringLiteral("stroke"), MeanColour);
    xml.writeAttribute(QStringLiteral("stroke-width"), QStringLiteral("3"));
    xml.writeEndElement();
    for (int k = 0; k < Resource::ScaleCount; ++k) {
        const double x = axisX(k);
        const double y = valueY(k, stats(k).mean);
        // An empty element takes the attributes written after it and is closed by the next
        // element, so its attributes must follow directly.
        xml.writeEmptyElement(QStringLiteral("circle"));
        xml.writeAttribute(QStringLiteral("cx"), coordinate(x));
        xml.writeAttribute(QStringLiteral("cy"), coordinate(y));
        xml.writeAttribute(QStringLiteral("r"), QStringLiteral("4.5"));
        xml.writeAttribute(QStringLiteral("fill"), MeanColour);
        // Beside its point, on a white ground so that the lines under it do not hide it.
        xml.writeStartElement(QStringLiteral("text"));
        xml.writeAttribute(QStringLiteral("class"), QStringLiteral("score"));
        xml.writeAttribute(QStringLiteral("x"), coordinate(x + 9));
        xml.writeAttribute(QStringLiteral("y"), coordinate(y - 7));
        xml.writeAttribute(QStringLiteral("font-size"), QStringLiteral("13"));
        xml.writeAttribute(QStringLiteral("font-weight"), QStringLiteral("bold"));
        xml.writeAttribute(QStringLiteral("fill"), MeanColour);
        xml.writeAttribute(QStringLiteral("stroke"), QStringLiteral("white"));
        xml.writeAttribute(QStringLiteral("stroke-width"), QStringLiteral("3"));
        // Paints the white outline before the fill; in the default order the 3-unit stroke would
        // cover part of the digits.
        xml.writeAttribute(QStringLiteral("paint-order"), QStringLiteral("stroke"));
        xml.writeCharacters(points(stats(k).mean));
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

// "1 респондент", "3 респондента", "12 респондентов".
QString respondents(std::size_t count)
{
    // The last two digits are tested first, because 11 to 14 take "ов" although they end in 1 to
    // 4. So 21 gives "21 респондент", 22 "22 респондента", 112 "112 респондентов", and 0 also
    // takes "ов".
    const std::size_t lastTwo = count % 100;
    const std::size_t last = count % 10;
    const char* ending = (lastTwo >= 11 && lastTwo <= 14) || last == 0 || last >= 5 ? "ов"
                         : last == 1                                                ? ""
                                                                                    : "а";
    return QStringLiteral("%1 респондент%2").arg(count).arg(QString::fromUtf8(ending));
}

void writeLegendLine(QXmlStreamWriter& xml, double x, const QString& colour, const QString& width,
                     const QString& opacity, const QString& text)
{
    xml.writeStartElement(QStringLiteral("path"));
    // The sample lies at y = 66 and its text on a baseline of 70, which sets the line near the
    // middle of the letters.
    xml.writeAttribute(QStringLiteral("d"), QStringLiteral("M %1 66 h 30").arg(coordinate(x)));
    xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("none"));
    xml.writeAttribute(QStringLiteral("stroke"), colour);
    xml.writeAttribute(QStringLiteral("stroke-width"), width);
    xml.writeAttribute(QStringLiteral("stroke-opacity"), opacity);
    xml.writeEndElement();
    writeText(xml, x + 38, 70, text, QStringLiteral("start"), QStringLiteral("13"));
}

void writeLegend(QXmlStreamWriter& xml, const std::vector<CollectedReport>& reports)
{
    // front() is reached only when there is exactly one report. An empty list takes the other
    // branch and reads "0 респондентов"; its legend group below is still written, but empty.
    const QString title =
        reports.size() == 1
            ? QStringLiteral("Профиль шкал: респондент %1").arg(reports.front().run.code)
            : QStringLiteral("Профили шкал: ") + respondents(reports.size());
    writeText(xml, 20, 30, title, QStringLiteral("start"), QStringLiteral("18"));
    writeText(xml, 20, 48,
              QStringLiteral("Каждая шкала - на общей шкале от 0 % (наименьший балл, 1) до 100 % "
                             "(наибольший балл); деления оси - баллы самой шкалы"),
              QStringLiteral("start"), QStringLiteral("12"));
    xml.writeStartElement(QStringLiteral("g"));
    xml.writeAttribute(QStringLiteral("class"), QStringLiteral("legend"));
    if (reports.size() == 1) {
        writeLegendLine(xml, 20, MeanColour, QStringLiteral("3"), QStringLiteral("1"),
                        QStringLiteral("баллы респондента"));
    } else if (!reports.empty()) {
        writeLegendLine(xml, 20, RespondentColour, QStringLiteral("2"), QStringLiteral("0.5"),
                        QStringLiteral("профиль одного респондента"));
        writeLegendLine(xml, 300, MeanColour, QStringLiteral("3"), QStringLiteral("1"),
                        QStringLiteral("среднее по группе, полоса: ± 1 стандартное отклонение"));
    }
    xml.writeEndElement();
}

} // namespace

QByteArray profileChartSvg(const std::vector<CollectedReport>& reports, const ScaleSummary& summary,
                           const QString& note)
{
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(reports.size()) * 120 + 16'000);
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("svg"));
    xml.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
    xml.writeAttribute(QStringLiteral("width"), coordinate(Width));
    xml.writeAttribute(QStringLiteral("height"), coordinate(Height));
    xml.writeAttribute(QStringLiteral("viewBox"),
                       QStringLiteral("0 0 %1 %2").arg(coordinate(Width), coordinate(Height)));
    xml.writeAttribute(QStringLiteral("font-family"), QStringLiteral("sans-serif"));
    xml.writeTextElement(QStringLiteral("title"), QStringLiteral("Профили шкал"));

    xml.writeEmptyElement(QStringLiteral("rect"));
    xml.writeAttribute(QStringLiteral("width"), QStringLiteral("100%"));
    xml.writeAttribute(QStringLiteral("height"), QStringLiteral("100%"));
    xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("white"));

    writeLegend(xml, reports);
    writeGrid(xml);
    writeAxes(xml);
    // One respondent's profile is drawn as the profile itself.
    if (reports.size() > 1)
        writeRespondents(xml, reports);
    if (!reports.empty())
        writeProfile(xml, summary, reports.size() > 1);
    if (!note.isEmpty()) {
        xml.writeStartElement(QStringLiteral("g"));
        xml.writeAttribute(QStringLiteral("class"), QStringLiteral("note"));
        writeText(xml, 20, Height - 12, note, QStringLiteral("start"), QStringLiteral("12"));
        xml.writeEndElement();
    }

    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}
