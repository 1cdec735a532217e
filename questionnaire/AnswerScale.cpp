#include "AnswerScale.h"

void AnswerScale::build(const Anchors& anchors)
{
    m_points = {};
    for (ScalePoint& p : m_points)
        p.shown = true;
    at(1).caption = text(anchors.low);
    at(4).caption = text(anchors.middle);
    at(7).caption = text(anchors.high);
    at(1).captionShown = at(4).captionShown = at(7).captionShown = true;
    m_built = true;
    ++m_buildCount;
}

void AnswerScale::setCaption(int k, const QString& text)
{
    if (isPoint(k))
        at(k).caption = text;
}

void AnswerScale::showCaption(int k)
{
    if (isPoint(k))
        at(k).captionShown = true;
}

void AnswerScale::reset()
{
    for (ScalePoint& p : m_points) {
        p.pressed = false;
        p.numeral = TextColour::Black;
    }
}

void AnswerScale::narrow()
{
    const int shown = shownPoints();
    // The scale goes 7 -> 5 -> 3 and never below.
    if (shown < 5)
        return;
    for (int k = shown - 1; k <= shown; ++k) {
        ScalePoint& p = at(k);
        p.shown = false;
        p.captionShown = false;
        p.pressed = false;
    }
}

void AnswerScale::press(int k)
{
    if (!isPoint(k))
        return;
    for (ScalePoint& p : m_points)
        p.pressed = false;
    at(k).pressed = true;
}

int AnswerScale::pressedPoint() const
{
    for (int k = 1; k <= MaxPoints; ++k) {
        if (m_points[static_cast<std::size_t>(k - 1)].pressed)
            return k;
    }
    return -1;
}

void AnswerScale::highlight()
{
    for (ScalePoint& p : m_points)
        p.numeral = p.pressed ? TextColour::Red : TextColour::Black;
}

const ScalePoint& AnswerScale::point(int k) const
{
    // Static because a reference to it is returned; a number outside 1..7 gets this hidden, blank
    // point.
    static const ScalePoint none{};
    return isPoint(k) ? m_points[static_cast<std::size_t>(k - 1)] : none;
}

int AnswerScale::shownPoints() const
{
    int n = 0;
    for (const ScalePoint& p : m_points)
        n += p.shown ? 1 : 0;
    return n;
}
