#pragma once

#include <QHash>
#include <QTextLayout>
#include <QWidget>
#include <memory>

// The status bar's one panel: a line of plain text, centred, drawn as a label draws it. It
// spans the bar and is as high as one line whatever it says, so a new text costs no new layout
// of the bar (a label asks its parent for one on every text). It keeps each text it has shown
// shaped and laid out, since a key press switches between the same few prompts.
class StatusPanel final : public QWidget
{
    Q_OBJECT

public:
    explicit StatusPanel(QWidget* parent) : QWidget(parent) {}

    const QString& text() const { return m_text; }
    void setText(const QString& text);
    static constexpr Qt::Alignment alignment() { return Qt::AlignCenter; }

    QSize sizeHint() const override { return QSize(0, fontMetrics().height()); }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    const QTextLayout& laidOut(const QString& text);

    QString m_text;
    QHash<QString, std::shared_ptr<QTextLayout>> m_laidOut;
};
