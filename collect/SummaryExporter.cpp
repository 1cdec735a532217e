#include "Exporter.h"

// The scales' summary as a fixed-width table for reading, on the standard output.
namespace {

class SummaryExporter : public Exporter
{
public:
    const Description& description() const override
    {
        static const Description d{
            .kind = Kind::StandardOutput,
            .name = "summary",
            .help = "сводка по шкалам (число, среднее, ст. откл., мин., макс.) на\n"
                    "стандартный вывод; таблица тогда пишется только с -o"};
        return d;
    }

    ExportResult write(const ExportInput& input) const override
    {
        return {summaryText(input.summary, input.table.decimalSeparator).toUtf8(), {}, {}, false};
    }
};

} // namespace

const Exporter& summaryExporter()
{
    static const SummaryExporter summary;
    return summary;
}
