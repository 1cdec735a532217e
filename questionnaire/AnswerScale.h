#pragma once

#include "TextColour.h"
#include "TextTable.h"

#include <QString>
#include <array>

// One point of the answer scale: its button and tick (shown), its caption box, and the state
// of its button.
struct ScalePoint
{
    bool shown = false;
    QString caption;
    bool captionShown = false;
    bool pressed = false;
    TextColour numeral = TextColour::Black;
};

// The answer scale as the step machine sees it: points 1..7, built once per run, then relabelled
// and narrowed (7 points, then 5, then 3). Where the points stand on the screen is the screen's
// business: it lays the scale out for the number of points shown.
class AnswerScale
{
public:
    static constexpr int MaxPoints = 7;

    void build(const Anchors& anchors);
    void setCaption(int k, const QString& text);
    void showCaption(int k);
    void reset();
    void narrow();
    void press(int k);
    int pressedPoint() const;
    void highlight();

    bool isBuilt() const { return m_built; }
    // How many times build ran. Only the tests read it, to see that a new run built the
    // scale afresh rather than carrying the last run's over.
    int buildCount() const { return m_buildCount; }
    const ScalePoint& point(int k) const;
    // 7, 5 or 3 once built; 0 before.
    int shownPoints() const;

private:
    static bool isPoint(int k) { return 1 <= k && k <= MaxPoints; }
    ScalePoint& at(int k) { return m_points[static_cast<std::size_t>(k - 1)]; }

    std::array<ScalePoint, MaxPoints> m_points{};
    bool m_built = false;
    int m_buildCount = 0;
};
