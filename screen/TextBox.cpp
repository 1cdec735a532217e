#include "TextBox.h"

#include "DesignScale.h"
#include "FormControls.h"

#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>

TextBox::TextBox(QWidget* parent, const QString& name, const QRect& geometry, const QFont& font,
                 Wrap wrap)
    : QTextEdit(parent), m_wrap(wrap)
{
    setObjectName(name);
    Design::place(this, geometry);
    setReadOnly(true);
    setAcceptRichText(false);
    // Only read: the keyboard never stops here, so Tab passes it by and every key goes to the
    // window and the control that has the focus.
    setFocusPolicy(Qt::NoFocus);
    if (wrap == Wrap::None) {
        // Lines are as long as they were given, but still centred in the box's width.
        setLineWrapMode(FixedPixelWidth);
        setWordWrapMode(QTextOption::NoWrap);
    } else {
        setLineWrapMode(WidgetWidth);
    }
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::white);
    setPalette(colours);
    applyStyle(Style{font, Qt::black, Qt::AlignLeft});
}

void TextBox::showText(const QString& text)
{
    const QString plain = FormControls::withLineFeeds(text);
    if (plain == m_text)
        return;
    m_text = plain;
    setContent();
}

void TextBox::showLines(const QStringList& lines, const Style& style)
{
    const QString plain = FormControls::withLineFeeds(lines.join(QLatin1Char('\n')));
    const bool newText = plain != m_text;
    if (style == m_style) {
        if (newText) {
            m_text = plain;
            setContent();
        }
        return;
    }
    // A new font or alignment lays out whatever the box holds: not the text that goes.
    if (newText) {
        m_text = plain;
        document()->clear();
    }
    applyStyle(style);
    setContent();
}

void TextBox::applyStyle(const Style& style)
{
    m_style = style;
    Design::setFont(this, style.font);
    FormControls::setTextColour(this, style.colour);
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(style.alignment);
    document()->setDefaultTextOption(option);
}

void TextBox::setContent()
{
    fitLines();
    QTextDocument* text = document();
    QTextCursor all(text);
    all.beginEditBlock();
    all.select(QTextCursor::Document);
    all.insertText(m_text);
    // The layout that follows the edit keeps its shaped glyphs, so the paint after it does not
    // shape every line a second time.
    for (QTextBlock block = text->begin(); block.isValid(); block = block.next())
        block.layout()->setCacheEnabled(true);
    all.endEditBlock();
    text->clearUndoRedoStacks();
    // The text shows from its beginning.
    setTextCursor(QTextCursor(text));
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
}

void TextBox::contextMenuEvent(QContextMenuEvent* event)
{
    // No menu of its own (Qt's Copy and Select All, in English): the request goes on to the
    // window, for which a right click on a text is one on its background.
    event->ignore();
}

void TextBox::resizeEvent(QResizeEvent* event)
{
    QTextEdit::resizeEvent(event);
    if (m_wrap == Wrap::None) {
        setLineWrapColumnOrWidth(viewport()->width());
        fitLines();
    }
}

void TextBox::changeEvent(QEvent* event)
{
    QTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitLines();
}

void TextBox::fitLines()
{
    if (m_wrap != Wrap::None)
        return;
    QTextDocument* text = document();
    QFont fitted = font();
    const qreal room = viewport()->width() - 2 * text->documentMargin();
    const QStringList lines = m_text.split(QLatin1Char('\n'));
    while (fitted.pixelSize() > 1) {
        const QFontMetricsF metrics(fitted);
        const auto widest =
            std::max_element(lines.cbegin(), lines.cend(), [&](const QString& a, const QString& b) {
                return metrics.horizontalAdvance(a) < metrics.horizontalAdvance(b);
            });
        if (widest == lines.cend() || metrics.horizontalAdvance(*widest) <= room)
            break;
        fitted.setPixelSize(fitted.pixelSize() - 1);
    }
    if (text->defaultFont() != fitted)
        text->setDefaultFont(fitted);
}
