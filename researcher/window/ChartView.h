#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QWidget>

class QLabel;

// The chart in the window: the chart output's own picture (PNG, painted by collect/chart), so
// that the window shows what Save writes, scaled to the room it has.
class ChartView final : public QWidget
{
    Q_OBJECT

public:
    explicit ChartView(QWidget* parent = nullptr);

    void show(const QByteArray& png);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit();

    QLabel* m_picture = nullptr;
    QPixmap m_chart;
};
