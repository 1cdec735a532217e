#pragma once

#include <QHash>
#include <QLabel>
#include <QTextLayout>
#include <memory>

// The status bar's one panel: a centred line of plain text. It spans the bar and is as high as
// one line whatever it says, so a new text costs no new layout of the bar. It keeps each text it
// has shown shaped and laid out, since a key press switches between the same few prompts; it
// draws them where a plain label would.
class StatusPanel final : public QLabel
{
    Q_OBJECT

public:
    explicit StatusPanel(QWidget* parent);

    QSize sizeHint() const override { return QSize(0, fontMetrics().height()); }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    const QTextLayout& laidOut(const QString& text);

    QHash<QString, std::shared_ptr<QTextLayout>> m_laidOut;
};
