#include "ProfileChart.h"

#include "Scales.h"

#include <QStringList>
#include <QXmlStreamWriter>
#include <algorithm>

namespace {

constexpr double Width = 1000;
constexpr double Height = 520;
constexpr double Left = 80;
constexpr double Right = 80;
constexpr double Top = 90;
constexpr double PlotHeight = 340;
constexpr qsizetype NameLineLength = 16;

double axisX(int scale)
{
    return Left + scale * (Width - Left - Right) / (Resource::ScaleCount - 1);
}

double valueY(int scale, double value)
{
    const double top = Scales::maximum(scale);
    const double clamped = std::clamp(value, 1.0, top);
    return Top + (top - clamped) / (top - 1) * PlotHeight;
}

QString coordinate(double v)
{
    return QString::number(v, 'f', 1);
}

QString point(int scale, double value)
{
    return coordinate(axisX(scale)) + QLatin1Char(' ') + coordinate(valueY(scale, value));
}

// "M x y L x y ..." through the values of the seven scales.
template <typename ValueOf> QString polyline(ValueOf valueOf)
{
    QString d;
    for (int k = 0; k < Resource::ScaleCount; ++k)
        d += (k == 0 ? QStringLiteral("M ") : QStringLiteral(" L ")) + point(k, valueOf(k));
    return d;
}

// A scale's name broken into short lines at blanks, to fit under its axis.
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

void writeText(QXmlStreamWriter& xml, double x, double y, const QString& text,
               const QString& anchor, const QString& size)
{
    xml.writeStartElement(QStringLiteral("text"));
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

void writeAxes(QXmlStreamWriter& xml)
{
    xml.writeStartElement(QStringLiteral("g"));
    xml.writeAttribute(QStringLiteral("class"), QStringLiteral("axes"));
    xml.writeAttribute(QStringLiteral("stroke"), QStringLiteral("#555555"));
    xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("#333333"));
    for (int k = 0; k < Resource::ScaleCount; ++k) {
        const double x = axisX(k);
        const int top = Scales::maximum(k);
        QString d = QStringLiteral("M %1 %2 V %3")
                        .arg(coordinate(x), coordinate(valueY(k, top)), coordinate(valueY(k, 1)));
        for (int v = 1; v <= top; ++v)
            d += QStringLiteral(" M %1 %2 h 10").arg(coordinate(x - 5), coordinate(valueY(k, v)));
        writePath(xml, QStringLiteral("axis"), d);
        xml.writeStartElement(QStringLiteral("g"));
        xml.writeAttribute(QStringLiteral("stroke"), QStringLiteral("none"));
        for (int v = 1; v <= top; ++v)
            writeText(xml, x - 9, valueY(k, v) + 4, QString::number(v), QStringLiteral("end"),
                      QStringLiteral("12"));
        const QStringList lines = nameLines(Scales::name(k));
        for (qsizetype i = 0; i < lines.size(); ++i)
            writeText(xml, x, Top + PlotHeight + 30 + 16 * static_cast<double>(i), lines[i],
                      QStringLiteral("middle"), QStringLiteral("12"));
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

void writeMean(QXmlStreamWriter& xml, const ScaleSummary& summary)
{
    const auto stats = [&](int k) -> const ScaleStatistics& {
        return summary[static_cast<std::size_t>(k)];
    };
    // The band: up along mean + sd, back along mean - sd.
    QString band = polyline([&](int k) { return stats(k).mean + stats(k).standardDeviation; });
    for (int k = Resource::ScaleCount - 1; k >= 0; --k)
        band += QStringLiteral(" L ") + point(k, stats(k).mean - stats(k).standardDeviation);
    band += QStringLiteral(" Z");

    xml.writeStartElement(QStringLiteral("g"));
    xml.writeAttribute(QStringLiteral("class"), QStringLiteral("group"));
    xml.writeStartElement(QStringLiteral("path"));
    xml.writeAttribute(QStringLiteral("class"), QStringLiteral("sd-band"));
    xml.writeAttribute(QStringLiteral("d"), band);
    xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("#d35400"));
    xml.writeAttribute(QStringLiteral("fill-opacity"), QStringLiteral("0.18"));
    xml.writeAttribute(QStringLiteral("stroke"), QStringLiteral("#d35400"));
    xml.writeAttribute(QStringLiteral("stroke-opacity"), QStringLiteral("0.5"));
    xml.writeAttribute(QStringLiteral("stroke-dasharray"), QStringLiteral("4 3"));
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("path"));
    xml.writeAttribute(QStringLiteral("class"), QStringLiteral("mean"));
    xml.writeAttribute(QStringLiteral("d"), polyline([&](int k) { return stats(k).mean; }));
    xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("none"));
    xml.writeAttribute(QStringLiteral("stroke"), QStringLiteral("#c0392b"));
    xml.writeAttribute(QStringLiteral("stroke-width"), QStringLiteral("3"));
    xml.writeEndElement();
    for (int k = 0; k < Resource::ScaleCount; ++k) {
        xml.writeEmptyElement(QStringLiteral("circle"));
        xml.writeAttribute(QStringLiteral("cx"), coordinate(axisX(k)));
        xml.writeAttribute(QStringLiteral("cy"), coordinate(valueY(k, stats(k).mean)));
        xml.writeAttribute(QStringLiteral("r"), QStringLiteral("4"));
        xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("#c0392b"));
    }
    xml.writeEndElement();
}

// "1 респондент", "3 респондента", "12 респондентов".
QString respondents(std::size_t count)
{
    const std::size_t lastTwo = count % 100;
    const std::size_t last = count % 10;
    const char* ending = (lastTwo >= 11 && lastTwo <= 14) || last == 0 || last >= 5 ? "ов"
                         : last == 1                                                ? ""
                                                                                    : "а";
    return QStringLiteral("%1 респондент%2").arg(count).arg(QString::fromUtf8(ending));
}

void writeLegend(QXmlStreamWriter& xml, std::size_t count)
{
    writeText(xml, Left, 32, QStringLiteral("Профили шкал: ") + respondents(count),
              QStringLiteral("start"), QStringLiteral("18"));
    xml.writeStartElement(QStringLiteral("g"));
    xml.writeAttribute(QStringLiteral("class"), QStringLiteral("legend"));
    xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("none"));
    xml.writeAttribute(QStringLiteral("stroke-width"), QStringLiteral("2"));
    xml.writeStartElement(QStringLiteral("path"));
    xml.writeAttribute(QStringLiteral("d"), QStringLiteral("M %1 56 h 30").arg(coordinate(Left)));
    xml.writeAttribute(QStringLiteral("stroke"), QStringLiteral("#2c5d8f"));
    xml.writeAttribute(QStringLiteral("stroke-opacity"), QStringLiteral("0.5"));
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("path"));
    xml.writeAttribute(QStringLiteral("d"),
                       QStringLiteral("M %1 56 h 30").arg(coordinate(Left + 260)));
    xml.writeAttribute(QStringLiteral("stroke"), QStringLiteral("#c0392b"));
    xml.writeAttribute(QStringLiteral("stroke-width"), QStringLiteral("3"));
    xml.writeEndElement();
    xml.writeEndElement();
    writeText(xml, Left + 38, 60, QStringLiteral("профиль одного респондента"),
              QStringLiteral("start"), QStringLiteral("13"));
    writeText(xml, Left + 298, 60,
              QStringLiteral("среднее по группе, полоса: ± 1 стандартное отклонение"),
              QStringLiteral("start"), QStringLiteral("13"));
}

} // namespace

QByteArray profileChartSvg(const std::vector<CollectedReport>& reports, const ScaleSummary& summary)
{
    QByteArray bytes;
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

    writeLegend(xml, reports.size());
    writeAxes(xml);

    xml.writeStartElement(QStringLiteral("g"));
    xml.writeAttribute(QStringLiteral("class"), QStringLiteral("respondents"));
    xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("none"));
    xml.writeAttribute(QStringLiteral("stroke"), QStringLiteral("#2c5d8f"));
    // Fainter as the group grows, so that a crowd of lines stays readable.
    const double opacity =
        std::clamp(6.0 / static_cast<double>(std::max<std::size_t>(reports.size(), 1)), 0.04, 0.5);
    xml.writeAttribute(QStringLiteral("stroke-opacity"), QString::number(opacity, 'f', 3));
    xml.writeAttribute(QStringLiteral("stroke-width"), QStringLiteral("1.5"));
    for (const CollectedReport& r : reports) {
        writePath(xml, QStringLiteral("respondent"),
                  polyline([&](int k) { return r.run.scores[static_cast<std::size_t>(k)]; }));
    }
    xml.writeEndElement();

    if (!reports.empty())
        writeMean(xml, summary);

    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}
