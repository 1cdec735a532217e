#pragma once

#include <QWidget>

// A label whose text has a one-pixel shadow in the button-highlight colour, to the right and
// below: centred, bold, word-wrapped.
class ShadowLabel : public QWidget
{
    Q_OBJECT

public:
    explicit ShadowLabel(const QString& text, QWidget* parent = nullptr);

    const QString& text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
};
