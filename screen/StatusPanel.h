#pragma once

#include <QPixmap>
#include <QWidget>
#include <vector>

// The status bar's one panel: a line of plain text, centred, drawn as a label draws it. It
// spans the bar and is as high as one line whatever it says, so a new text costs no new layout
// of the bar (a label asks its parent for one on every text). A key press switches between the
// same few prompts: it keeps a picture of each prompt drawn on its background, so that a new
// prompt costs a copy of the picture, not the blending of every glyph again, and nothing behind
// it is drawn first.
class StatusPanel final : public QWidget
{
    Q_OBJECT

public:
    explicit StatusPanel(QWidget* parent);

    const QString& text() const { return m_text; }
    void setText(const QString& text);
    static constexpr Qt::Alignment alignment() { return Qt::AlignCenter; }

    QSize sizeHint() const override { return QSize(0, fontMetrics().height()); }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

    void resizeEvent(QResizeEvent* event) override;

    void hideEvent(QHideEvent* event) override;

private:
    // The text as it is now on the panel's background, drawn once for each text and look; the
    // rest of the panel is its background.
    struct Picture
    {
        QString text;
        QRgb pen;
        QRgb background;
        qreal ratio;
        QPoint at;
        QPixmap pixmap;
    };
    const Picture& picture();

    QString m_text;
    std::vector<Picture> m_pictures;
};
