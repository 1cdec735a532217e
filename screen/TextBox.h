#pragma once

#include <QTextEdit>

// A read-only multi-line text on white, as the survey screen shows its instruction, question,
// job and caption texts. It keeps what it was last given, so re-showing the same text leaves
// the scroll position and a selection alone.
class TextBox final : public QTextEdit
{
    Q_OBJECT

public:
    enum class Wrap
    {
        Words,
        None,
    };

    struct Style
    {
        QFont font;
        QColor colour;
        Qt::Alignment alignment;

        bool operator==(const Style&) const = default;
    };

    TextBox(QWidget* parent, const QString& name, const QRect& geometry, const QFont& font,
            Wrap wrap);

    // Line breaks may be CR LF or LF.
    void showText(const QString& text);
    // The lines in the style; a text that changes with its style is laid out once, in the new
    // style only.
    void showLines(const QStringList& lines, const Style& style);

    const QString& shownText() const { return m_text; }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Unwrapped lines are as long as they were given: where the longest is wider than the box
    // (a design's whole-pixel advances do not scale with it), the text is shown in the largest
    // whole pixel size below the font's at which it fits.
    void fitLines();
    void applyStyle(const Style& style);
    void setContent();

    Wrap m_wrap;
    QString m_text;
    Style m_style;
};
