#pragma once

#include <QFont>
#include <QGroupBox>

class QStyleOptionGroupBox;

// A group box that lays out its title only when the title is in the area being repainted. A
// plain group box measures and shapes its title text again for every repaint of any control on
// it (a scale point pressed, a radio button checked), where the title is clipped away anyway.
class GroupBox final : public QGroupBox
{
    Q_OBJECT

public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The top of the box that the title and the frame's top edge with its corners take.
    QRect titleBand(const QStyleOptionGroupBox& option);

    struct BandKey
    {
        QString title;
        QSize size;
        QFont font;
        bool operator==(const BandKey&) const = default;
    };
    BandKey m_bandKey;
    QRect m_band;
};
