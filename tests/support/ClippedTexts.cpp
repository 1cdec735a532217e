#include "ClippedTexts.h"

#include "CaptionBox.h"
#include "StatusPanel.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

namespace ClippedTexts {

namespace {

QString problem(const QWidget* control, const QString& what, const QString& text)
{
    // The three values go in with a single arg() call, so a "%1" inside the control's text is not
    // taken for a placeholder. Line breaks become bars to keep a message on one line: "A\nB" is
    // shown as "A|B".
    return QStringLiteral("%1: %2: \"%3\"")
        .arg(control->objectName(), what, QString(text).replace(QLatin1Char('\n'), u'|'));
}

// One line of text in `area`: as wide as its advance, as high as its ink.
void checkLine(const QWidget* control, const QRect& area, const QString& text, QStringList& out)
{
    if (text.isEmpty())
        return;
    const QFontMetrics metrics(control->font());
    // An exact fit passes: a text of 80 px in 80 px is not reported, one of 81 px is.
    if (metrics.horizontalAdvance(text) > area.width())
        out << problem(control, QStringLiteral("wider than its %1 px").arg(area.width()), text);
    if (metrics.tightBoundingRect(text).height() > area.height())
        out << problem(control, QStringLiteral("higher than its %1 px").arg(area.height()), text);
}

// A text box shows from its top: every line of its document within the viewport, and a line
// broken by the width only where a word ends.
void checkTextEdit(const QTextEdit* box, QStringList& out)
{
    const QTextDocument* document = box->document();
    const QString text = document->toPlainText();
    if (text.isEmpty())
        return;
    // The viewport leaves out the frame and any visible scroll bars, so this is the room the text
    // really has.
    const QSize view = box->viewport()->size();
    // The last line's bottom; the document's margin below it may be cut.
    const qreal bottom =
        document->documentLayout()->blockBoundingRect(document->lastBlock()).bottom();
    if (bottom > view.height())
        out << problem(
            box, QStringLiteral("lines down to %1 px in %2 px").arg(bottom).arg(view.height()),
            text);
    // Wrapping cannot narrow a line below its longest unbreakable piece, so this catches what
    // would run past the right edge.
    if (document->idealWidth() > view.width())
        out << problem(box,
                       QStringLiteral("a line of %1 px in %2 px")
                           .arg(document->idealWidth())
                           .arg(view.width()),
                       text);
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        const QString line = block.text();
        // The last line of a block ends with the block, not at a wrap, so it is left out.
        for (int i = 0; i + 1 < layout->lineCount(); ++i) {
            const QTextLine wrapped = layout->lineAt(i);
            // Index of the first character of the next line. If "one two" wraps after the space,
            // end is 4 and character 3 is a space, which is fine; "abcdef" cut after three letters
            // gives end 3 and "c" before it, which is reported. A break after a hyphen is
            // accepted.
            const int end = wrapped.textStart() + wrapped.textLength();
            if (end > 0 && end < line.size() && !line.at(end - 1).isSpace() &&
                line.at(end - 1) != u'-')
                out << problem(box, QStringLiteral("a word broken"), line);
        }
    }
}

// A label showing a picture has no text to measure. For the rest, the label's own alignment and
// wrapping are passed on, since without the wrap flag a long text would be measured as one line.
void checkLabel(const QLabel* label, QStringList& out)
{
    if (label->text().isEmpty() || !label->pixmap().isNull())
        return;
    const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    out << ofPainted(label, label->contentsRect(), flags, label->text());
}

void checkGroupBoxTitle(const QGroupBox* box, QStringList& out)
{
    if (box->title().isEmpty())
        return;
    // QGroupBox::initStyleOption() is protected, so the option is filled by hand with what the
    // style needs to place the title.
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    option.textAlignment = box->alignment();
    // Just the left edge of this rectangle is used. In a box 200 px wide with the title starting
    // at 9, the title may take 191 px.
    const QRect label =
        box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    // The style makes the title's place as wide as the title: it must stay inside the box.
    checkLine(box, QRect(label.left(), 0, box->width() - label.left(), box->height()), box->title(),
              out);
}

void checkButton(const QAbstractButton* button, QStringList& out)
{
    if (button->text().isEmpty())
        return;
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    QRect area;
    if (const auto* push = qobject_cast<const QPushButton*>(button)) {
        QStyleOptionButton option;
        option.initFrom(push);
        option.text = push->text();
        option.icon = push->icon();
        option.iconSize = push->iconSize();
        if (push->isFlat())
            option.features |= QStyleOptionButton::Flat;
        // The style's contents rectangle leaves out the button's border. With an icon, its width
        // and 4 px more are taken off: 100 px of contents and a 16 px icon leave 80 px for the
        // text.
        area = push->style()->subElementRect(contents, &option, push);
        // The picture stands beside the text, with the style's spacing.
        if (!push->icon().isNull())
            area.setWidth(area.width() - push->iconSize().width() - 4);
    } else if (qobject_cast<const QRadioButton*>(button)) {
        // For a radio button the contents are the part beside the round indicator.
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        contents = QStyle::SE_RadioButtonContents;
        area = button->style()->subElementRect(contents, &option, button);
    } else {
        // Other kinds of button are measured against their whole rectangle.
        area = button->rect();
    }
    checkLine(button, area, button->text(), out);
}

void checkField(const QLineEdit* field, QStringList& out)
{
    // A field scrolls its text sideways, but its height must take the font.
    const QFontMetrics metrics(field->font());
    // Two pixels of the height are set aside. A field with 28 px of contents leaves 26, so a font
    // with 27 px lines is reported. The full line height counts here, not the ink of the present
    // text, so an empty field is checked as well.
    const int inner = field->contentsRect().height() - 2;
    if (metrics.height() > inner)
        out << problem(field,
                       QStringLiteral("a %1 px line in %2 px").arg(metrics.height()).arg(inner),
                       field->text());
    checkLine(field, field->contentsRect(), field->text(), out);
}

} // namespace

QStringList ofPainted(const QWidget* control, const QRect& area, int flags, const QString& text)
{
    return ofPainted(control, control->font(), area, flags, text);
}

QStringList ofPainted(const QWidget* control, const QFont& font, const QRect& area, int flags,
                      const QString& text)
{
    QStringList out;
    if (text.isEmpty())
        return out;
    const QRect needed = QFontMetrics(font).boundingRect(area, flags, text);
    if (needed.height() > area.height())
        out << problem(
            control,
            QStringLiteral("%1 px of lines in %2 px").arg(needed.height()).arg(area.height()),
            text);
    if (needed.width() > area.width())
        out << problem(control,
                       QStringLiteral("%1 px wide in %2 px").arg(needed.width()).arg(area.width()),
                       text);
    return out;
}

QStringList of(const QWidget* root)
{
    QStringList out;
    QList<const QWidget*> controls{root};
    for (const QWidget* child : root->findChildren<const QWidget*>())
        controls << child;
    for (const QWidget* control : controls) {
        if (control != root && !control->isVisibleTo(root))
            continue;
        if (const auto* box = qobject_cast<const QTextEdit*>(control))
            checkTextEdit(box, out);
        else if (const auto* caption = qobject_cast<const CaptionBox*>(control))
            out << ofPainted(caption, caption->shownFont(), caption->textArea(),
                             CaptionBox::TextFlags, caption->shownText());
        else if (const auto* status = qobject_cast<const StatusPanel*>(control))
            checkLine(status, status->rect(), status->text(), out);
        else if (const auto* label = qobject_cast<const QLabel*>(control))
            checkLabel(label, out);
        else if (const auto* box = qobject_cast<const QGroupBox*>(control))
            checkGroupBoxTitle(box, out);
        else if (const auto* button = qobject_cast<const QAbstractButton*>(control))
            checkButton(button, out);
        else if (const auto* field = qobject_cast<const QLineEdit*>(control))
            checkField(field, out);
    }
    return out;
}

} // namespace ClippedTexts
