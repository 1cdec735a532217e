#include "ChartPainter.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace ChartPainter {

namespace {

// The PNG at twice the chart's units: sharp on a slide and in print at 8 cm.
constexpr int PngScale = 2;
// The PDF page is the chart's size in points (1/72 inch), its text vector text.
constexpr int PdfResolution = 72;

class PainterCanvas : public ChartCanvas
{
public:
    explicit PainterCanvas(QPainter& painter) : m_painter(painter)
    {
        m_painter.setRenderHint(QPainter::Antialiasing);
        m_painter.setRenderHint(QPainter::TextAntialiasing);
    }

    void begin(const QString&) override {}
    void end() override {}

    void line(QPointF from, QPointF to, const Pen& pen) override
    {
        m_painter.setPen(qPen(pen));
        m_painter.drawLine(from, to);
    }

    void box(const QRectF& area, const QString& fill, double opacity, const Pen& pen) override
    {
        QColor colour(fill);
        colour.setAlphaF(static_cast<float>(opacity));
        m_painter.setPen(qPen(pen));
        m_painter.setBrush(colour);
        m_painter.drawRect(area);
        m_painter.setBrush(Qt::NoBrush);
    }

    void dot(QPointF centre, double radius, const QString& fill) override
    {
        m_painter.setPen(Qt::NoPen);
        m_painter.setBrush(QColor(fill));
        m_painter.drawEllipse(centre, radius, radius);
        m_painter.setBrush(Qt::NoBrush);
    }

    void text(QPointF at, const QString& text, const Text& style, const QString&) override
    {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(static_cast<int>(style.size));
        font.setBold(style.bold);
        m_painter.setFont(font);
        m_painter.setPen(QColor(style.colour));
        // `at` is the baseline's start, middle or end, as in SVG.
        const double width = m_painter.fontMetrics().horizontalAdvance(text);
        const double x = style.anchor == Anchor::Start    ? at.x()
                         : style.anchor == Anchor::Middle ? at.x() - width / 2
                                                          : at.x() - width;
        m_painter.drawText(QPointF(x, at.y()), text);
    }

private:
    static QPen qPen(const Pen& pen)
    {
        QColor colour(pen.colour);
        colour.setAlphaF(static_cast<float>(pen.opacity));
        QPen q(colour, pen.width);
        if (pen.dashed)
            q.setDashPattern({6 / pen.width, 4 / pen.width});
        return q;
    }

    QPainter& m_painter;
};

void draw(QPaintDevice& device, const ScaleChart& chart, double scale)
{
    QPainter painter(&device);
    painter.scale(scale, scale);
    painter.fillRect(QRectF(0, 0, ChartCanvas::Width, ChartCanvas::Height), Qt::white);
    PainterCanvas canvas(painter);
    drawScaleChart(canvas, chart);
}

} // namespace

std::optional<QByteArray> paint(const ScaleChart& chart, ChartFiles::Kind kind, QString& problem)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (kind == ChartFiles::Kind::Png) {
        QImage image(static_cast<int>(ChartCanvas::Width) * PngScale,
                     static_cast<int>(ChartCanvas::Height) * PngScale, QImage::Format_RGB32);
        draw(image, chart, PngScale);
        if (!image.save(&buffer, "PNG")) {
            problem = QStringLiteral("не удалось записать картинку PNG");
            return std::nullopt;
        }
        return bytes;
    }
    {
        QPdfWriter pdf(&buffer);
        pdf.setResolution(PdfResolution);
        pdf.setTitle(QStringLiteral("Баллы шкал"));
        pdf.setCreator(QStringLiteral("orin-collect"));
        pdf.setPageLayout(QPageLayout(
            QPageSize(QSizeF(ChartCanvas::Width, ChartCanvas::Height), QPageSize::Point),
            QPageLayout::Portrait, QMarginsF()));
        draw(pdf, chart, 1);
    }
    if (bytes.isEmpty()) {
        problem = QStringLiteral("не удалось записать страницу PDF");
        return std::nullopt;
    }
    return bytes;
}

void install()
{
    ChartFiles::setPainter(&paint);
}

} // namespace ChartPainter
