#include "ChartFiles.h"
#include "Exporter.h"
#include "ScaleChart.h"

// The chart of the scales: the same drawing as an SVG picture, a PNG picture or a PDF page.
namespace {

ScaleChart chartOf(const ExportInput& input)
{
    QString note = input.rowsUsed;
    if (!note.isEmpty())
        note[0] = note[0].toUpper();
    ScaleChart chart = scaleChart(input.reports, input.chartRespondent, note);
    if (chart.reports < static_cast<int>(input.reports.size()))
        chart.note +=
            QStringLiteral("; на диаграмме %1 с баллами всех семи шкал").arg(chart.reports);
    return chart;
}

class SvgChartExporter : public Exporter
{
public:
    const Description& description() const override
    {
        static const Description d{
            .kind = Kind::File,
            .name = "chart",
            .valueName = "ФАЙЛ.svg",
            .help = "нарисовать баллы шкал в файл SVG: среднее с 95 %-м доверительным\n"
                    "интервалом по каждой шкале (с --chart-respondent - респондент на\n"
                    "фоне квартилей группы)",
            .title = "баллы шкал (SVG)",
            .fileSuffix = "svg"};
        return d;
    }

    ExportResult write(const ExportInput& input) const override
    {
        ExportResult result;
        const ScaleChart chart = chartOf(input);
        result.error = respondentProblem(input, chart);
        if (!result.error)
            result.bytes = scaleChartSvg(chart);
        return result;
    }

    // A respondent asked for and not among the reports drawn.
    static std::optional<QString> respondentProblem(const ExportInput& input,
                                                    const ScaleChart& chart)
    {
        if (input.chartRespondent.isEmpty() || !chart.respondent.isEmpty())
            return std::nullopt;
        return QStringLiteral("--chart-respondent: отчёта с кодом «%1» и баллами всех семи шкал "
                              "среди использованных нет")
            .arg(input.chartRespondent);
    }
};

class PaintedChartExporter : public Exporter
{
public:
    PaintedChartExporter(ChartFiles::Kind kind, Description description)
        : m_kind(kind), m_description(description)
    {
    }

    const Description& description() const override { return m_description; }

    std::optional<QString> unavailable() const override
    {
        if (ChartFiles::painter())
            return std::nullopt;
        return QStringLiteral("она рисует диаграмму только в SVG");
    }

    ExportResult write(const ExportInput& input) const override
    {
        ExportResult result;
        const ScaleChart chart = chartOf(input);
        result.error = SvgChartExporter::respondentProblem(input, chart);
        if (result.error)
            return result;
        if (const auto missing = unavailable()) {
            result.error = QStringLiteral("эта сборка orin-collect не пишет --%1 (%2)")
                               .arg(QLatin1String(m_description.name), *missing);
            return result;
        }
        QString problem;
        const std::optional<QByteArray> bytes = ChartFiles::painter()(chart, m_kind, problem);
        if (bytes)
            result.bytes = *bytes;
        else
            result.error = problem;
        return result;
    }

private:
    ChartFiles::Kind m_kind;
    Description m_description;
};

} // namespace

const Exporter& chartExporter()
{
    static const SvgChartExporter chart;
    return chart;
}

const Exporter& pngChartExporter()
{
    static const PaintedChartExporter png(
        ChartFiles::Kind::Png, {.kind = Exporter::Kind::File,
                                .name = "chart-png",
                                .valueName = "ФАЙЛ.png",
                                .help = "та же диаграмма картинкой PNG (2000 × 1240 точек)",
                                .title = "баллы шкал (картинка PNG)",
                                .fileSuffix = "png"});
    return png;
}

const Exporter& pdfChartExporter()
{
    static const PaintedChartExporter pdf(
        ChartFiles::Kind::Pdf, {.kind = Exporter::Kind::File,
                                .name = "chart-pdf",
                                .valueName = "ФАЙЛ.pdf",
                                .help = "та же диаграмма страницей PDF (векторная, для статьи)",
                                .title = "баллы шкал (PDF)",
                                .fileSuffix = "pdf"});
    return pdf;
}
