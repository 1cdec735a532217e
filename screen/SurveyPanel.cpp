#include "SurveyPanel.h"

#include "AnswerScaleView.h"
#include "CachedLookButton.h"
#include "FontSetup.h"
#include "FormControls.h"
#include "PersonalDataPanel.h"
#include "ResourcePaths.h"
#include "ScaleGeometry.h"
#include "StatusPanel.h"
#include "StepMachine.h"
#include "SurveyLayout.h"
#include "TextBox.h"

#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>

using namespace FormControls;
using namespace SurveyLayout;

namespace {

// Black leaves the switch and shares the final return, which also serves a value outside the
// enumeration. There is no default label, so a compiler can warn about an enumerator added later.
QColor colourOf(TextColour colour)
{
    switch (colour) {
    case TextColour::Red:
        return Qt::red;
    case TextColour::Blue:
        return Qt::blue;
    case TextColour::Black:
        break;
    }
    return Qt::black;
}

// The question and job texts: word-wrapped.
TextBox* readOnlyText(QWidget* parent, const char* name, const QRect& geometry, const QFont& font)
{
    return new TextBox(parent, QString::fromLatin1(name), geometry, font, TextBox::Wrap::Words);
}

} // namespace

SurveyPanel::SurveyPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("surveyPanel"));
    setAutoFillBackground(true);
    const QFont font = boxFont();

    m_questionBox = groupBox(this, "questionBox", QString(), QuestionBox, font, Maroon);
    m_question = readOnlyText(m_questionBox, "questionText", QuestionText, questionFont());

    m_instructionBox =
        groupBox(this, "instructionBox", text(InstructionTitle), InstructionBox, font, Maroon);
    m_instructionFont = instructionFont();
    m_instruction = new TextBox(m_instructionBox, QStringLiteral("instructionText"),
                                InstructionText, m_instructionFont, TextBox::Wrap::None);

    m_jobABox = groupBox(this, "jobABox", text(JobATitle), JobABox, font, Maroon);
    m_jobA = readOnlyText(m_jobABox, "jobAText", JobText, jobFont());
    m_jobBBox = groupBox(this, "jobBBox", text(JobBTitle), JobBBox, font, Maroon);
    m_jobB = readOnlyText(m_jobBBox, "jobBText", JobText, jobFont());

    m_answerBox = groupBox(this, "answerBox", QString(), ScaleGeometry::FullBox, font, Maroon);
    // The answer scale's one stop of the keyboard: the digit keys choose there.
    m_answerBox->setFocusPolicy(Qt::StrongFocus);
    m_scale = new AnswerScaleView(m_answerBox);

    m_personal = new PersonalDataPanel(this);

    m_continue = place<CachedLookButton>(this, "continueButton", ContinueButton);
    m_continue->setText(QStringLiteral("Enter - Продолжение..."));
    Design::setFont(m_continue, FontSetup::pixelFont(FontSetup::MsSansSerif, 16, true));
    m_continue->setIcon(glyph(QString::fromLatin1(ResourcePaths::ContinueGlyph),
                              QString::fromLatin1(ResourcePaths::ContinueGlyphDisabled)));
    Design::setIconSize(m_continue, QSize(18, 18));

    m_statusBar = place<QStatusBar>(this, "statusLine", StatusBar);
    m_statusBar->setSizeGripEnabled(false);
    // The whole bar: its layout would keep a few pixels above and below that do not scale.
    m_status =
        place<StatusPanel>(m_statusBar, "statusLinePanel", QRect(QPoint(0, 0), StatusBar.size()));
    Design::setFont(m_status, FontSetup::pixelFont(FontSetup::TimesNewRoman, 17));

    connect(m_continue, &QPushButton::clicked, this, &SurveyPanel::continueClicked);
    connect(m_scale, &AnswerScaleView::pointClicked, this, &SurveyPanel::pointClicked);
    connect(m_personal, &PersonalDataPanel::choiceMade, this, &SurveyPanel::personalChoiceMade);
    connect(m_personal, &PersonalDataPanel::textEdited, this, &SurveyPanel::personalTextEdited);
    connect(m_personal, &PersonalDataPanel::textRefused, this, &SurveyPanel::textRefused);
}

void SurveyPanel::render(const SurveyScreen& screen)
{
    // The personal-data panel in front covers the question, the job boxes and the answer box;
    // what it covers is hidden, so that it takes neither the focus nor a key.
    const bool covered = screen.personalPanel.visible && screen.personalPanel.inFront;
    setTitle(m_questionBox, screen.questionBox.caption);
    setShown(m_questionBox, screen.questionBox.visible && !covered);
    m_question->showText(screen.questionText);
    renderInstruction(screen.instructionText);

    setShown(m_jobABox, screen.jobABox && !covered);
    setShown(m_jobBBox, screen.jobBBox && !covered);
    m_jobA->showText(screen.jobAText);
    m_jobB->showText(screen.jobBText);

    setTitle(m_answerBox, screen.answerBox.caption);
    setShown(m_answerBox, screen.answerBox.visible && !covered);
    m_scale->render(screen.scale);

    setShown(m_continue, screen.continueButton.visible);
    setEnabledState(m_continue, screen.continueButton.enabled);

    setShown(m_statusBar, screen.statusLine.visible);
    m_status->setText(screen.statusLine.text);

    setShown(m_personal, screen.personalPanel.visible);
    if (screen.personalPanel.inFront)
        m_personal->raise();
    m_personal->render(screen.personal);
}

void SurveyPanel::warmUp()
{
    // In strips, so that the scratch picture stays small.
    constexpr int StripHeight = 64;
    QImage scratch(m_personal->width(), StripHeight, QImage::Format_RGB32);
    // Each strip is drawn at the top of the same picture, over the one before: a height of 150
    // takes strips at 0, 64 and 128. The call is qualified because PersonalDataPanel's own
    // render() hides QWidget's.
    for (int top = 0; top < m_personal->height(); top += StripHeight)
        m_personal->QWidget::render(&scratch, QPoint(),
                                    QRegion(0, top, m_personal->width(), StripHeight));
    // The texts that the respondent's first answer brings: the status line's prompts and the
    // enabled Continue, their glyphs drawn once here rather than within that key's frame.
    QPainter painter(&scratch);
    painter.setFont(m_status->font());
    for (const char* prompt : {StepMachine::StatusNextQuestion, StepMachine::StatusFinish})
        painter.drawText(scratch.rect(), Qt::AlignCenter, QString::fromUtf8(prompt));
    painter.setFont(m_continue->font());
    painter.drawText(scratch.rect(), Qt::AlignCenter, m_continue->text());
}

// Works on a copy of the base font, so one instruction's size or weight does not carry over to the
// next; a pointSize of 0 or less keeps the base size. showLines() compares text and style with
// what it last showed, so an unchanged instruction is not laid out again.
void SurveyPanel::renderInstruction(const InstructionState& instruction)
{
    QFont font = m_instructionFont;
    if (instruction.pointSize > 0)
        font.setPointSize(instruction.pointSize);
    font.setBold(instruction.bold);
    const Qt::Alignment alignment = instruction.centred ? Qt::AlignHCenter : Qt::AlignLeft;
    m_instruction->showLines(instruction.lines,
                             TextBox::Style{font, colourOf(instruction.colour), alignment});
}
