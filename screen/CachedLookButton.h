#pragma once

#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <array>
#include <vector>

// A push button that keeps the few looks it is drawn in (plain, pressed, disabled, in red) as
// pictures and draws a kept one again instead of asking the style to lay out its text and
// frame anew. The scale points and Continue change look with every key.
class CachedLookButton final : public QPushButton
{
    Q_OBJECT

public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Look
    {
        QStyle::State state;
        int features;
        std::array<QRgb, QPalette::NColorRoles> colours;
        QString text;
        qint64 icon;
        QPixmap picture;
    };
    // A button shows two or three looks in turn; hovering and pressing add a few.
    static constexpr std::size_t MaxLooks = 6;

    std::vector<Look> m_looks;
};
