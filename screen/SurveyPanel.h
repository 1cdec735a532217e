#pragma once

#include "ScreenModel.h"

#include <QWidget>

class AnswerScaleView;
class PersonalDataPanel;
class QGroupBox;
class StatusPanel;
class QPushButton;
class QStatusBar;
class TextBox;

// surveyPanel: every element of the survey screen. Continue's click is passed on as
// `continueClicked`, a scale button's as `pointClicked`, the personal data's choices and typing
// as `personalChoiceMade` and `personalTextEdited`, typing a field refused as `textRefused`.
class SurveyPanel final : public QWidget
{
    Q_OBJECT

public:
    explicit SurveyPanel(QWidget* parent);

    void render(const SurveyScreen& screen);

    // Draws the hidden personal-data panel once off screen, so that its first showing finds
    // its layouts, the style's pictures and the glyphs of its fonts ready (thirty controls
    // appear at once there; this takes a fifth of that frame's work), and the texts of the
    // first answer's frame likewise.
    void warmUp();

    TextBox* questionText() const { return m_question; }
    QGroupBox* answerBox() const { return m_answerBox; }
    AnswerScaleView& scale() const { return *m_scale; }
    PersonalDataPanel* personalPanel() const { return m_personal; }

signals:
    void continueClicked();
    void pointClicked(int point);
    void personalChoiceMade(int choice, int item);
    void personalTextEdited(int field, const QString& text);
    void textRefused();

private:
    void renderInstruction(const InstructionState& instruction);

    QGroupBox* m_instructionBox;
    TextBox* m_instruction;
    QGroupBox* m_questionBox;
    TextBox* m_question;
    QGroupBox* m_jobABox;
    TextBox* m_jobA;
    QGroupBox* m_jobBBox;
    TextBox* m_jobB;
    QGroupBox* m_answerBox;
    AnswerScaleView* m_scale;
    PersonalDataPanel* m_personal;
    QPushButton* m_continue;
    QStatusBar* m_statusBar;
    StatusPanel* m_status;
    QFont m_instructionFont;
};
