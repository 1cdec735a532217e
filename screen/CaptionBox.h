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

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
};
