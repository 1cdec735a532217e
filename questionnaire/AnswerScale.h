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
// and narrowed (7 points, then 5, then 3). The geometry of the answer box follows the number of
// points so that the scale stays centred.
class AnswerScale
{
public:
    static constexpr int MaxPoints = 7;
    static constexpr int PointSpacing = 142;
    static constexpr int FullBoxLeft = 8;
    static constexpr int FullBoxWidth = 1007;
    static constexpr int FullLineWidth = 853;

    void BuildScale(const Anchors& anchors);
    void SetCaption(int k, const QString& text);
    void ShowCaption(int k);
    void ResetScale();
    void NarrowScale();
    void PressButton(int k);
    int PressedPoint() const;
    void Highlight();

    bool isBuilt() const { return m_built; }
    // Counts BuildScale calls, so that a view can tell a new run from a re-render.
    int buildCount() const { return m_buildCount; }
    const ScalePoint& point(int k) const;
    int shownPoints() const;

    int boxLeft() const { return m_boxLeft; }
    int boxWidth() const { return m_boxWidth; }
    int lineWidth() const { return m_lineWidth; }

private:
    static bool isPoint(int k) { return 1 <= k && k <= MaxPoints; }
    ScalePoint& at(int k) { return m_points[static_cast<std::size_t>(k - 1)]; }

    std::array<ScalePoint, MaxPoints> m_points{};
    bool m_built = false;
    int m_buildCount = 0;
    int m_boxLeft = FullBoxLeft;
    int m_boxWidth = FullBoxWidth;
    int m_lineWidth = FullLineWidth;
};
