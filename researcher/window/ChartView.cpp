#include "ChartView.h"

#include <QLabel>
#include <QVBoxLayout>

ChartView::ChartView(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("chart"));
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setMinimumSize(1, 1);
    layout->addWidget(m_picture);
}

void ChartView::show(const QByteArray& png)
{
    m_chart = QPixmap();
    if (png.isEmpty() || !m_chart.loadFromData(png, "PNG"))
        m_picture->setText(QStringLiteral("Нет отчётов для диаграммы."));
    fit();
}

void ChartView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fit();
}

void ChartView::fit()
{
    if (m_chart.isNull())
        return;
    const qreal ratio = devicePixelRatioF();
    QPixmap shown =
        m_chart.scaled(m_picture->size() * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    shown.setDevicePixelRatio(ratio);
    m_picture->setPixmap(shown);
}
