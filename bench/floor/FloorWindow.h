#pragma once

#include <QWidget>
#include <array>

class QButtonGroup;
class QPushButton;
class QTextEdit;

// The least Qt Widgets program of the station's shape, the yardstick of every bench figure:
// a text box, a question box and seven checkable points with three captions. Digits choose a
// point, Enter goes on: an example, 36 items, then a thank-you. The texts are the station's;
// the screen never changes otherwise (no parts, no relabelling).
class FloorWindow final : public QWidget
{
    Q_OBJECT

public:
    FloorWindow();

    // Maximised, as the station shows itself: covering the screen even with no window manager.
    void showOnScreen();

    // Where point k and the item are drawn, in window coordinates.
    QRect pointArea(int k) const;
    QRect itemArea() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showItem(int item);

    QTextEdit* m_question;
    QWidget* m_answerBox;
    QButtonGroup* m_group;
    std::array<QPushButton*, 7> m_points{};
    int m_item = 0;
};
