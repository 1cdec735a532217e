#pragma once

#include <QWidget>
#include <array>

class DesignScale;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QTextEdit;

namespace Resource {
struct Part;
}

// The yardstick of every bench figure: the least Qt Widgets program that shows what the station
// shows at every step, in the station's places and fonts (scaled to the window as the station
// scales them) and texts (read from the questionnaire's parts and content), with plain widgets
// and nothing tuned. Each part brings its instruction, its scale of 7, 5 or 3 points with their
// captions, a question box or the two job boxes; the personal data are a form of the same
// controls; the thank-you text ends the run. Digits choose a point, Enter goes on once one is
// chosen (at once on the personal data). It shows neither the status line nor the Continue
// button, and no focus mark.
class FloorWindow final : public QWidget
{
    Q_OBJECT

public:
    FloorWindow();

    // Maximised, as the station shows itself: covering the screen even with no window manager.
    void showOnScreen();

    // Where point k, the item (question, job boxes or personal data) and the instruction are
    // drawn, in window coordinates.
    QRect pointArea(int k) const;
    QRect itemArea() const;
    QRect instructionArea() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildPersonalData();
    void showStep(int step);
    void enterPart(const Resource::Part& part);
    void showThanks();
    void setCaption(int k, const QString& text);

    DesignScale* m_design;
    // The design's client area, scaled and centred in the window.
    QWidget* m_page;
    QTextEdit* m_instruction;
    QGroupBox* m_questionBox;
    QTextEdit* m_question;
    std::array<QGroupBox*, 2> m_jobBoxes{};
    std::array<QTextEdit*, 2> m_jobs{};
    QGroupBox* m_answerBox;
    QButtonGroup* m_group;
    std::array<QPushButton*, 7> m_points{};
    std::array<QLabel*, 7> m_captions{};
    QWidget* m_personal;
    int m_step = 0;
    int m_shownPoints = 7;
};
