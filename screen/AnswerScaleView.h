#pragma once

#include "AnswerScale.h"

#include <QObject>
#include <array>

class CaptionBox;
class QButtonGroup;
class QFrame;
class QGroupBox;
class QPushButton;

// The answer scale inside answerBox: the line scaleLine from the start, and the seven points
// (caption box, button, tick each) created the first time the scale model is built. A later
// run shows the same 21 controls again. A button's click is passed on as `pointClicked`.
class AnswerScaleView final : public QObject
{
    Q_OBJECT

public:
    explicit AnswerScaleView(QGroupBox* answerBox);

    void render(const AnswerScale& scale);

    // Point k = 1..7; nullptr until the scale is built.
    QPushButton* pointButton(int k) const { return m_buttons.at(index(k)); }
    QFrame* pointTick(int k) const { return m_ticks.at(index(k)); }
    CaptionBox* pointCaption(int k) const { return m_captions.at(index(k)); }
    QFrame* scaleLine() const { return m_line; }

signals:
    void pointClicked(int point);

private:
    static std::size_t index(int k) { return static_cast<std::size_t>(k - 1); }
    void build();
    void renderPoint(int k, const ScalePoint& point);

    QGroupBox* m_box;
    QFrame* m_line;
    QButtonGroup* m_group = nullptr;
    std::array<QPushButton*, AnswerScale::MaxPoints> m_buttons{};
    std::array<QFrame*, AnswerScale::MaxPoints> m_ticks{};
    std::array<CaptionBox*, AnswerScale::MaxPoints> m_captions{};
};
