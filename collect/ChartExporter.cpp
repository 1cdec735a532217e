#include "Exporter.h"
#include "ProfileChart.h"

#include <algorithm>
#include <cmath>

// The scales' profiles as an SVG picture.
namespace {

class ChartExporter : public Exporter
{
public:
    const Description& description() const override
    {
        static const Description d{.kind = Kind::File,
                                   .name = "chart",
                                   .valueName = "ФАЙЛ.svg",
                                   .help = "нарисовать профили шкал в файл SVG"};
        return d;
    }

    ExportResult write(const ExportInput& input) const override
    {
        // A profile needs all seven scores: an interrupted run's is drawn only when it has them.
        const auto partial = [](const CollectedReport& r) {
            return std::any_of(r.run.scores.cbegin(), r.run.scores.cend(),
                               [](double score) { return std::isnan(score); });
        };
        ExportResult result;
        QString note = input.rowsUsed;
        if (!note.isEmpty())
            note[0] = note[0].toUpper();
        if (std::none_of(input.reports.cbegin(), input.reports.cend(), partial)) {
            result.bytes = profileChartSvg(input.reports, input.summary, note);
        } else {
            std::vector<CollectedReport> whole;
            std::remove_copy_if(input.reports.cbegin(), input.reports.cend(),
                                std::back_inserter(whole), partial);
            note += QStringLiteral("; на диаграмме %1 с баллами всех семи шкал").arg(whole.size());
            result.bytes = profileChartSvg(whole, summarizeScales(whole), note);
        }
        return result;
    }
};

} // namespace

const Exporter& chartExporter()
{
    static const ChartExporter chart;
    return chart;
}
