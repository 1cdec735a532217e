#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <array>

class QWidget;

// A frame around the control of the window that has the keyboard focus, the same for every
// control on every platform: four strips just outside it, above the rest of the window. The
// styles' own marks are faint (a dotted line), or drawn around a group box's caption instead of
// the box. It follows the focus, and the control as it moves, narrows or hides. The
// application's style then draws no focus mark of its own in that window.
class FocusMark final : public QObject
{
    Q_OBJECT

public:
    explicit FocusMark(QWidget* window);

    // Marks the window's focus widget as it is now; nothing when it has none on screen.
    void follow();

    // The marked area in the window's coordinates (the control and the frame around it); null
    // when nothing is marked.
    QRect markedArea() const;

    static constexpr int Gap = 1;
    static constexpr int Width = 2;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place(const QRect& area);

    QWidget* m_window;
    QPointer<QWidget> m_followed;
    std::array<QWidget*, 4> m_strips{};
};
