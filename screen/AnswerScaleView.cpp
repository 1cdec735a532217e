#include "AnswerScaleView.h"

#include "CachedLookButton.h"
#include "CaptionBox.h"
#include "FormControls.h"
#include "ScaleGeometry.h"
#include "SurveyLayout.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QPushButton>

using namespace FormControls;

namespace {

// A black 1-pixel line, as the scale draws its axis and its ticks.
QFrame* line(QWidget* parent, const QString& name, const QRect& geometry)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    Design::place(frame, geometry);
    frame->setFrameShape(QFrame::NoFrame);
    // With no frame style the black comes from the background alone, and a child widget fills that
    // only when this is on.
    frame->setAutoFillBackground(true);
    QPalette colours = frame->palette();
    colours.setColor(QPalette::Window, Qt::black);
    frame->setPalette(colours);
    return frame;
}

QColor numeralColour(TextColour colour)
{
    return colour == TextColour::Red ? QColor(Qt::red) : QColor(Qt::black);
}

} // namespace

AnswerScaleView::AnswerScaleView(QGroupBox* answerBox)
    : QObject(answerBox), m_box(answerBox),
      m_line(
          line(answerBox, QStringLiteral("scaleLine"), ScaleGeometry::line(AnswerScale::MaxPoints)))
{
}

// Runs once, from render(). Qt keeps children added to an already visible box hidden, so there a
// point appears only when renderPoint() shows it.
void AnswerScaleView::build()
{
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    const QFont numeralFont = SurveyLayout::numeralFont();
    const QFont captionFont = SurveyLayout::captionFont();
    for (int k = 1; k <= AnswerScale::MaxPoints; ++k) {
        auto* caption = new CaptionBox(m_box, QStringLiteral("ScaleCaption%1").arg(k),
                                       ScaleGeometry::caption(k), captionFont);

        auto* button = new CachedLookButton(QString::number(k), m_box);
        button->setObjectName(QStringLiteral("ScaleButton%1").arg(k));
        Design::place(button, ScaleGeometry::button(k));
        Design::setFont(button, numeralFont);
        button->setFlat(true);
        button->setCheckable(true);
        // The buttons take no focus, so a click leaves the keyboard where it was.
        button->setFocusPolicy(Qt::NoFocus);
        setTextColour(button, Qt::black);
        m_group->addButton(button, k);

        m_captions[index(k)] = caption;
        m_buttons[index(k)] = button;
        m_ticks[index(k)] =
            line(m_box, QStringLiteral("ScaleTick%1").arg(k), ScaleGeometry::tick(k));
    }
    // idClicked comes from clicks, not from setChecked(), so the checking done in render() does
    // not come back as an answer.
    connect(m_group, &QButtonGroup::idClicked, this, &AnswerScaleView::pointClicked);
}

void AnswerScaleView::render(const AnswerScale& scale)
{
    // Laid out for all seven points until the scale is built.
    const int points = scale.isBuilt() ? scale.shownPoints() : AnswerScale::MaxPoints;
    Design::place(m_box, ScaleGeometry::box(points));
    Design::place(m_line, ScaleGeometry::line(points));
    if (!scale.isBuilt())
        return;
    if (!m_group)
        build();
    for (int k = 1; k <= AnswerScale::MaxPoints; ++k)
        renderPoint(k, scale.point(k));
    checkOnly(m_group, scale.pressedPoint());
}

void AnswerScaleView::renderPoint(int k, const ScalePoint& point)
{
    CaptionBox* caption = pointCaption(k);
    caption->showText(point.caption);
    setShown(caption, point.captionShown);

    QPushButton* button = pointButton(k);
    setShown(button, point.shown);
    const QColor colour = numeralColour(point.numeral);
    if (button->palette().color(QPalette::ButtonText) != colour)
        setTextColour(button, colour);

    setShown(pointTick(k), point.shown);
}
