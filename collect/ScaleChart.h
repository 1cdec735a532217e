#pragma once

#include "CollectedReport.h"
#include "Resource.h"

#include <QPointF>
#include <QRectF>
#include <QString>
#include <array>
#include <vector>

// The chart of the seven scales for a paper or for one respondent, as figures and as drawing
// that any canvas takes: the SVG one here, a painter's (PNG, PDF) in collect/chart. Every scale
// stands on one common scale, the share of its range from 0 % (a score of 1) to 100 % (its top
// score), each axis marked in its own points. Per scale the group's mean is a point with its
// 95 % confidence interval as a bar (the scales are not joined: they are not a series); the
// dashed line is each scale's middle, not a norm; the scale where a higher score is worse
// (dissatisfaction) is marked so. With a respondent chosen from the group, the group is shown
// as its quartiles (a box from the first to the third, the median across it) and the respondent
// as a point on each. Numbers are written with two decimals, as the report prints them.
struct ScaleChart
{
    struct Scale
    {
        int count = 0;
        double mean = 0;
        double low = 0; // the 95 % confidence interval of the mean; low == high below two
        double high = 0;
        double firstQuartile = 0;
        double median = 0;
        double thirdQuartile = 0;
        double respondent = 0; // NaN without a respondent or a score
    };

    std::array<Scale, Resource::ScaleCount> scales{};
    int reports = 0;    // drawn: those with all seven scores
    QString respondent; // the code of the one drawn against the group; empty for none
    QString note;       // at the foot: which reports were used
};

// Over the reports with all seven scores; `respondent` a code among them (letter case aside) or
// empty. A single report is drawn as its own scores.
ScaleChart scaleChart(const std::vector<CollectedReport>& reports, const QString& respondent,
                      const QString& note);

// Student's t for a two-sided 95 % interval with `freedom` degrees of freedom.
double tQuantile975(int freedom);

// A drawing surface in the chart's units (ChartWidth by ChartHeight).
class ChartCanvas
{
public:
    static constexpr double Width = 1000;
    static constexpr double Height = 620;

    enum class Anchor
    {
        Start,
        Middle,
        End,
    };
    struct Pen
    {
        QString colour; // #rrggbb
        double width = 1;
        bool dashed = false;
        double opacity = 1;
    };
    struct Text
    {
        QString colour = QStringLiteral("#222222");
        double size = 12;
        Anchor anchor = Anchor::Start;
        bool bold = false;
    };

    virtual ~ChartCanvas() = default;
    // A named group of what follows, until end() (an SVG <g class="...">).
    virtual void begin(const QString& role) = 0;
    virtual void end() = 0;
    virtual void line(QPointF from, QPointF to, const Pen& pen) = 0;
    virtual void box(const QRectF& area, const QString& fill, double opacity, const Pen& pen) = 0;
    virtual void dot(QPointF centre, double radius, const QString& fill) = 0;
    virtual void text(QPointF at, const QString& text, const Text& style,
                      const QString& role = {}) = 0;
};

// The one drawing code of the chart, onto any canvas.
void drawScaleChart(ChartCanvas& canvas, const ScaleChart& chart);

// The chart as an SVG document, written as XML text (no GUI library needed).
QByteArray scaleChartSvg(const ScaleChart& chart);
