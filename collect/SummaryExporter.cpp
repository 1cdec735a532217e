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
            .help = "сводка по шкалам (число, пропуски, среднее, ст. откл., медиана,\n"
                    "мин., макс., альфа Кронбаха; по пунктам: корреляция с суммой\n"
                    "остальных и альфа без пункта) на стандартный вывод; таблица\n"
                    "тогда пишется только с -o",
            .title = "сводка по шкалам (текст)",
            .fileSuffix = "txt"};
        return d;
    }

    ExportResult write(const ExportInput& input) const override
    {
        const QString text =
            summaryText(input.groups, input.groupedBy, input.table.decimalSeparator);
        return {(text + QLatin1Char('\n') + input.rowsUsed + QLatin1Char('\n')).toUtf8(),
                {},
                {},
                false};
    }
};

} // namespace

const Exporter& summaryExporter()
{
    static const SummaryExporter summary;
    return summary;
}
