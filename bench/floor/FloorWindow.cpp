#include "FloorWindow.h"

#include "DesignScale.h"
#include "PersonalDataLayout.h"
#include "Resource.h"
#include "ScaleGeometry.h"
#include "SurveyLayout.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTextEdit>

using namespace Resource;

namespace {

QTextEdit* textBox(QWidget* parent, const QRect& geometry, const QFont& font)
{
    auto* box = new QTextEdit(parent);
    Design::place(box, geometry);
    Design::setFont(box, font);
    box->setReadOnly(true);
    // Without focus the box cannot take the digits and Enter, which the window handles in
    // keyPressEvent.
    box->setFocusPolicy(Qt::NoFocus);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return box;
}

QGroupBox* groupBox(QWidget* parent, const QString& title, const QRect& geometry, const QFont& font)
{
    auto* box = new QGroupBox(title, parent);
    Design::place(box, geometry);
    Design::setFont(box, font);
    return box;
}

QString lines(std::span<const char* const> table)
{
    return textLines(table).join(QLatin1Char('\n'));
}

QString plain(const char* text)
{
    // The parameter hides the function of the same name, so the call needs the leading colons.
    return ::text(text).replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

// The control must lie somewhere inside the window, since mapTo climbs through its parents.
QRect areaIn(const QWidget* window, const QWidget* control)
{
    return QRect(control->mapTo(window, QPoint(0, 0)), control->size());
}

} // namespace

FloorWindow::FloorWindow()
{
    setWindowTitle(QStringLiteral("floor"));
    setFocusPolicy(Qt::StrongFocus);
    // Before the controls, which it places: the design scaled to the window, as the station's.
    m_design = new DesignScale(this);
    m_page = new QWidget(this);
    resize(LayoutScale::Design);
    QWidget* page = m_page;
    const QFont boxFont = SurveyLayout::boxFont();

    auto* instructionBox =
        groupBox(page, text(SurveyLayout::InstructionTitle), SurveyLayout::InstructionBox, boxFont);
    m_instruction =
        textBox(instructionBox, SurveyLayout::InstructionText, SurveyLayout::instructionFont());

    m_questionBox = groupBox(page, QString(), SurveyLayout::QuestionBox, boxFont);
    m_question = textBox(m_questionBox, SurveyLayout::QuestionText, SurveyLayout::questionFont());

    const std::array<QRect, 2> jobBoxes{SurveyLayout::JobABox, SurveyLayout::JobBBox};
    const std::array<const char*, 2> jobTitles{SurveyLayout::JobATitle, SurveyLayout::JobBTitle};
    for (std::size_t j = 0; j < 2; ++j) {
        m_jobBoxes[j] = groupBox(page, text(jobTitles[j]), jobBoxes[j], boxFont);
        m_jobs[j] = textBox(m_jobBoxes[j], SurveyLayout::JobText, SurveyLayout::jobFont());
        m_jobBoxes[j]->hide();
    }

    m_answerBox = groupBox(page, QString(), ScaleGeometry::FullBox, boxFont);
    m_group = new QButtonGroup(this);
    for (int k = 1; k <= AnswerScale::MaxPoints; ++k) {
        auto* point = new QPushButton(QString::number(k), m_answerBox);
        Design::place(point, ScaleGeometry::button(k));
        Design::setFont(point, SurveyLayout::numeralFont());
        point->setCheckable(true);
        point->setFocusPolicy(Qt::NoFocus);
        m_group->addButton(point, k);
        m_points[std::size_t(k - 1)] = point;
        auto* caption = new QLabel(m_answerBox);
        Design::place(caption, ScaleGeometry::caption(k));
        Design::setFont(caption, SurveyLayout::captionFont(), SurveyLayout::CaptionLeastPixels);
        caption->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        caption->setWordWrap(true);
        caption->hide();
        m_captions[std::size_t(k - 1)] = caption;
    }

    m_personal = buildPersonalData();
    m_personal->hide();
    showStep(FirstStep);
}

QWidget* FloorWindow::buildPersonalData()
{
    auto* panel = new QFrame(m_page);
    Design::place(panel, PersonalDataLayout::Panel);
    panel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    panel->setAutoFillBackground(true);
    Design::setFont(panel, PersonalDataLayout::font());
    // g indexes both tables, so the layouts must stay in the order of PersonalChoices.
    for (std::size_t g = 0; g < PersonalChoices.size(); ++g) {
        const auto& layout = PersonalDataLayout::RadioGroups[g];
        auto* box =
            groupBox(panel, text(layout.caption), layout.geometry, PersonalDataLayout::font());
        const auto& items = PersonalChoices[g].items;
        const int count = static_cast<int>(items.size());
        // Radio buttons with the same parent exclude one another, so each box holds its own choice
        // without a button group.
        for (int i = 0; i < count; ++i) {
            auto* item = new QRadioButton(text(items[std::size_t(i)]), box);
            Design::place(item, PersonalDataLayout::itemGeometry(box->contentsRect(), box->width(),
                                                                 i, count));
        }
    }
    for (const auto& layout : PersonalDataLayout::Labels) {
        auto* label = new QLabel(text(layout.text), panel);
        Design::place(label, layout.geometry);
        label->setAlignment(layout.alignment);
    }
    for (const auto& layout : PersonalDataLayout::Fields) {
        auto* field = new QLineEdit(text(FieldPlaceholder), panel);
        Design::place(field, layout.geometry);
    }
    return panel;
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
    return areaIn(this, m_points[std::size_t(k - 1)]);
}

// The union takes in hidden boxes too, so the area covers each place where an item can appear,
// whichever is on show.
QRect FloorWindow::itemArea() const
{
    return areaIn(this, m_questionBox) | areaIn(this, m_jobBoxes[0]) | areaIn(this, m_jobBoxes[1]) |
           areaIn(this, m_personal);
}

QRect FloorWindow::instructionArea() const
{
    return areaIn(this, m_instruction);
}

// Also shows the caption; those that enterPart hid and nobody sets again stay hidden.
void FloorWindow::setCaption(int k, const QString& text)
{
    QLabel* caption = m_captions[std::size_t(k - 1)];
    caption->setText(text);
    caption->show();
}

// Sets up what stays the same through a part. showStep calls it only at the part's first step, so
// later steps rely on what it left in place.
void FloorWindow::enterPart(const Part& part)
{
    m_instruction->setPlainText(lines(part.instruction));
    // 7 points, then 5, then 3: the box narrows round the points that stay.
    m_shownPoints = part.points;
    Design::place(m_answerBox, ScaleGeometry::box(part.points));
    // With 5 points, buttons 1 to 5 show and 6 and 7 hide. The captions are all hidden first, or
    // those of the part before would stay beside the new scale.
    for (int k = 1; k <= AnswerScale::MaxPoints; ++k) {
        m_points[std::size_t(k - 1)]->setVisible(k <= part.points);
        m_captions[std::size_t(k - 1)]->hide();
    }
    for (std::size_t i = 0; i < part.labels.size(); ++i)
        setCaption(int(i) + 1, plain(part.labels[i]));
    m_answerBox->setTitle(text(part.scaleCaption));
    const bool questions = part.items == ItemKind::Question;
    m_questionBox->setTitle(text(part.caption));
    m_questionBox->setVisible(questions);
    for (QGroupBox* box : m_jobBoxes)
        box->setVisible(!questions);
}

void FloorWindow::showStep(int step)
{
    m_step = step;
    // No point is chosen for a new item.
    m_group->setExclusive(false);
    // An exclusive group does not let its checked button be unchecked, so the rule is lifted for
    // this loop and restored after it.
    for (QPushButton* point : m_points)
        point->setChecked(false);
    m_group->setExclusive(true);

    const Part* part = partOfStep(step);
    if (part && step == part->firstStep)
        enterPart(*part);
    // Must follow enterPart, which has just put the part's own caption in the title. The first
    // step replaces it with the example's, and the next step puts it back.
    if (step == FirstStep)
        m_questionBox->setTitle(text(ExampleCaption));
    else if (step == FirstStep + 1)
        m_questionBox->setTitle(text(Parts.front().caption));

    if (Part1Questions.contains(step)) {
        m_question->setPlainText(plain(Part1Questions.at(step)));
        // In this part the wording belongs to the question, so captions 1, 4 and 7 are rewritten
        // at each step while the others stay hidden.
        const Anchors& anchors = Part1Anchors.at(step);
        setCaption(1, plain(anchors.low));
        setCaption(4, plain(anchors.middle));
        setCaption(7, plain(anchors.high));
    } else if (Part2Questions.contains(step)) {
        m_question->setPlainText(plain(Part2Questions.at(step)));
    } else if (JobPairs.contains(step)) {
        m_jobs[0]->setPlainText(plain(JobPairs.at(step).a));
        m_jobs[1]->setPlainText(plain(JobPairs.at(step).b));
    } else if (Part4Questions.contains(step)) {
        m_question->setPlainText(plain(Part4Questions.at(step)));
        for (int k = 1; k <= Parts.back().points; ++k)
            setCaption(k, plain(Part4Options.at(step).option[std::size_t(k - 1)]));
    } else if (step == PersonalDataStep) {
        m_instruction->setPlainText(lines(PersonalDataInstruction));
        m_questionBox->hide();
        m_answerBox->hide();
        m_personal->show();
        m_personal->raise();
    } else {
        // Reached by a step that is in no table and is not the personal data, such as the one
        // after them.
        showThanks();
    }
}

// Changes the instruction box's font, colour and alignment for good: nothing sets them back, so
// this has to be the last step.
void FloorWindow::showThanks()
{
    m_personal->hide();
    QFont font = SurveyLayout::instructionFont();
    font.setPointSize(ThankYouPointSize);
    font.setBold(true);
    Design::setFont(m_instruction, font);
    QPalette colours = m_instruction->palette();
    colours.setColor(QPalette::Text, Qt::blue);
    m_instruction->setPalette(colours);
    m_instruction->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    m_instruction->setPlainText(lines(ThankYouLines));
}

void FloorWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The fit comes first, because the page takes its area from the scale just worked out for the
    // new size.
    m_design->fit(size());
    m_page->setGeometry(m_design->scale().area());
}

void FloorWindow::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // On a 5-point scale keys 1 to 5 count and 6 goes to the base class. Checking a point releases
    // the one chosen before, so an answer can be changed until Enter. After the thank-you text no
    // point is checked, so Enter no longer advances the step.
    if (m_step <= LastQuestionStep && key >= Qt::Key_1 && key < Qt::Key_1 + m_shownPoints)
        m_points[std::size_t(key - Qt::Key_1)]->setChecked(true);
    else if (enter && (m_group->checkedId() > 0 || m_step == PersonalDataStep))
        showStep(m_step + 1);
    else
        QWidget::keyPressEvent(event);
}
