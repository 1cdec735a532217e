#pragma once

#include <QFrame>
#include <QPaintEvent>

// A scale point's caption: a short read-only text, word-wrapped and centred on white in a thin
// frame, as a text box shows it. It only paints its text, since seven of them are relabelled
// at once when the questionnaire changes part.
class CaptionBox final : public QFrame
{
    Q_OBJECT

public:
    CaptionBox(QWidget* parent, const QString& name, const QRect& geometry, const QFont& font);

    // Line breaks may be CR LF or LF.
    void showText(const QString& text);
    const QString& text() const { return m_text; }

    static constexpr Qt::Alignment TextAlignment = Qt::AlignHCenter | Qt::AlignTop;
    // How the text is drawn into its area, as QPainter::drawText takes it.
    static constexpr int TextFlags = int(TextAlignment) | Qt::TextWordWrap;

    // Inside the frame, less the margin a text box keeps.
    QRect textArea() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
};
