#include "FloorWindow.h"

#include "Resource.h"
#include "ScaleGeometry.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>

namespace {

QTextEdit* textBox(QWidget* parent, const QRect& geometry)
{
    auto* box = new QTextEdit(parent);
    box->setGeometry(geometry);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

// The station's own texts, so that both draw the same glyphs and lay out the same lines.
QString itemText(int item)
{
    using namespace Resource;
    if (Part1Questions.contains(item))
        return text(Part1Questions.at(item));
    if (Part2Questions.contains(item))
        return text(Part2Questions.at(item));
    if (JobPairs.contains(item))
        return text(JobPairs.at(item).a) + QLatin1Char('\n') + text(JobPairs.at(item).b);
    if (Part4Questions.contains(item))
        return text(Part4Questions.at(item));
    return QStringLiteral("Спасибо за участие!");
}

} // namespace

FloorWindow::FloorWindow()
{
    setWindowTitle(QStringLiteral("floor"));
    setFocusPolicy(Qt::StrongFocus);
    resize(1024, 749);

    auto* instructionBox = new QGroupBox(QStringLiteral("Инструкция"), this);
    instructionBox->setGeometry(8, 8, 1008, 353);
    textBox(instructionBox, QRect(8, 24, 990, 321))
        ->setPlainText(textLines(Resource::Parts.front().instruction).join(QLatin1Char('\n')));

    auto* questionBox = new QGroupBox(QStringLiteral("Вопрос"), this);
    questionBox->setGeometry(128, 368, 769, 116);
    m_question = textBox(questionBox, QRect(16, 24, 744, 81));

    m_answerBox = new QGroupBox(QStringLiteral("Шкала оценок"), this);
    m_answerBox->setGeometry(ScaleGeometry::FullBox);
    m_group = new QButtonGroup(this);
    const Anchors& anchors = Resource::Part1Anchors.at(0);
    const std::array<QString, 3> captions{text(anchors.low), text(anchors.middle),
                                          text(anchors.high)};
    for (int k = 1; k <= 7; ++k) {
        auto* point = new QPushButton(QString::number(k), m_answerBox);
        point->setGeometry(ScaleGeometry::button(k));
        point->setCheckable(true);
        point->setFocusPolicy(Qt::NoFocus);
        m_group->addButton(point, k);
        m_points[std::size_t(k - 1)] = point;
        if (k % 3 == 1) {
            auto* caption = new QLabel(captions[std::size_t(k / 3)], m_answerBox);
            caption->setGeometry(ScaleGeometry::caption(k));
            caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            caption->setWordWrap(true);
        }
    }
    showItem(0);
}

void FloorWindow::showOnScreen()
{
    if (const QScreen* screen = this->screen())
        setGeometry(screen->availableGeometry());
    showMaximized();
    activateWindow();
}

QRect FloorWindow::pointArea(int k) const
{
    const QPushButton* point = m_points[std::size_t(k - 1)];
    return QRect(point->mapTo(this, QPoint(0, 0)), point->size());
}

QRect FloorWindow::itemArea() const
{
    return QRect(m_question->mapTo(this, QPoint(0, 0)), m_question->size());
}

void FloorWindow::showItem(int item)
{
    m_item = item;
    m_question->setPlainText(itemText(item));
    // No point is chosen for a new item.
    m_group->setExclusive(false);
    for (QPushButton* point : m_points)
        point->setChecked(false);
    m_group->setExclusive(true);
}

void FloorWindow::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (m_item <= Resource::LastQuestionStep && key >= Qt::Key_1 && key <= Qt::Key_7)
        m_points[std::size_t(key - Qt::Key_1)]->setChecked(true);
    else if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_group->checkedId() > 0)
        showItem(m_item + 1);
    else
        QWidget::keyPressEvent(event);
}
