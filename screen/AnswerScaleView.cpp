#include "AnswerScaleView.h"

#include "CachedLookButton.h"
#include "CaptionBox.h"
#include "FontSetup.h"
#include "FormControls.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QPushButton>

using namespace FormControls;

namespace {

constexpr int BoxTop = 496;
constexpr int BoxHeight = 185;
constexpr int LineLeft = 76;
constexpr int LineTop = 86;

int centre(int k)
{
    return AnswerScale::PointSpacing * k - 66;
}

// A black 1-pixel line, as the scale draws its axis and its ticks.
QFrame* line(QWidget* parent, const QString& name, const QRect& geometry)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setGeometry(geometry);
    frame->setFrameShape(QFrame::NoFrame);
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

AnswerScaleView::AnswerScaleView(QGroupBox* gbAnswer)
    : QObject(gbAnswer), m_box(gbAnswer),
      m_line(line(gbAnswer, QStringLiteral("Shape2"),
                  QRect(LineLeft, LineTop, AnswerScale::FullLineWidth, 1)))
{
}

QRect AnswerScaleView::buttonGeometry(int k)
{
    return QRect(centre(k) - 20, 30, 40, 36);
}

QRect AnswerScaleView::tickGeometry(int k)
{
    return QRect(centre(k), 65, 1, 22);
}

QRect AnswerScaleView::captionGeometry(int k)
{
    return QRect(centre(k) - 68, 94, 138, 73);
}

void AnswerScaleView::build()
{
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    const QFont numeralFont = FontSetup::pointFont(FontSetup::System, 24, true);
    const QFont captionFont = FontSetup::pointFont(FontSetup::MsSansSerif, 10);
    for (int k = 1; k <= AnswerScale::MaxPoints; ++k) {
        auto* caption = new CaptionBox(m_box, QStringLiteral("ScaleCaption%1").arg(k),
                                       captionGeometry(k), captionFont);

        auto* button = new CachedLookButton(QString::number(k), m_box);
        button->setObjectName(QStringLiteral("ScaleButton%1").arg(k));
        button->setGeometry(buttonGeometry(k));
        button->setFont(numeralFont);
        button->setFlat(true);
        button->setCheckable(true);
        // The buttons take no focus, so a click leaves the keyboard where it was.
        button->setFocusPolicy(Qt::NoFocus);
        setTextColour(button, Qt::black);
        m_group->addButton(button, k);

        m_captions[index(k)] = caption;
        m_buttons[index(k)] = button;
        m_ticks[index(k)] = line(m_box, QStringLiteral("ScaleTick%1").arg(k), tickGeometry(k));
    }
    connect(m_group, &QButtonGroup::idClicked, this, &AnswerScaleView::pointClicked);
}

void AnswerScaleView::render(const AnswerScale& scale)
{
    setGeometryIfChanged(m_box, QRect(scale.boxLeft(), BoxTop, scale.boxWidth(), BoxHeight));
    setGeometryIfChanged(m_line, QRect(LineLeft, LineTop, scale.lineWidth(), 1));
    if (!scale.isBuilt())
        return;
    if (!m_group)
        build();
    for (int k = 1; k <= AnswerScale::MaxPoints; ++k)
        renderPoint(k, scale.point(k));
    checkOnly(m_group, scale.PressedPoint());
}

void AnswerScaleView::renderPoint(int k, const ScalePoint& point)
{
    CaptionBox* caption = ScaleCaptions(k);
    caption->showText(point.caption);
    setShown(caption, point.captionShown);

    QPushButton* button = ScaleButtons(k);
    setShown(button, point.shown);
    const QColor colour = numeralColour(point.numeral);
    if (button->palette().color(QPalette::ButtonText) != colour)
        setTextColour(button, colour);

    setShown(ScaleTicks(k), point.shown);
}
