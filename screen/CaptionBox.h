#pragma once

#include <QFrame>
#include <QPaintEvent>

// A scale point's caption: a short read-only text, word-wrapped and centred on white in a thin
// frame, as a text box shows it. It only paints its text, since seven of them are relabelled
// at once when the questionnaire changes part.
//
// A caption of one or two lines stands on the box's second line, a longer one from the first,
// whether or not its text begins with a line break (the content's captions do so for the form's
// wider face). Where even the narrow face does not fit a caption whole in a window smaller than
// any the station is shown in, the caption takes the largest whole pixel size at which it does.
class CaptionBox final : public QFrame
{
    Q_OBJECT

public:
    CaptionBox(QWidget* parent, const QString& name, const QRect& geometry, const QFont& font);

    // Line breaks may be CR LF or LF.
    void showText(const QString& text);
    const QString& text() const { return m_text; }
    // What is drawn, and in which font.
    const QString& shownText() const { return m_shown; }
    const QFont& shownFont() const { return m_shownFont; }

    static constexpr Qt::Alignment TextAlignment = Qt::AlignHCenter | Qt::AlignTop;
    // How the text is drawn into its area, as QPainter::drawText takes it.
    static constexpr int TextFlags = int(TextAlignment) | Qt::TextWordWrap;

    // Inside the frame, less the margin a text box keeps.
    QRect textArea() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void arrange();

    QString m_text;
    QString m_shown;
    QFont m_shownFont;
};
