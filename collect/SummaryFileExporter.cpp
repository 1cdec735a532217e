#include "Exporter.h"

// The scales' summary as a table in the table's own text form: a row per scale and group, each
// followed by a row per item.
namespace {

class SummaryFileExporter : public Exporter
{
public:
    const Description& description() const override
    {
        static const Description d{
            .kind = Kind::File,
            .name = "summary-file",
            .valueName = "ФАЙЛ",
            .help = "записать сводку в файл CSV, как таблицу: строка на шкалу (и группу\n"
                    "--by), за ней строки её пунктов",
            .title = "сводка по шкалам (CSV)",
            .fileSuffix = "csv"};
        return d;
    }

    ExportResult write(const ExportInput& input) const override
    {
        ExportResult result;
        result.bytes = TableWriter(input.table)
                           .write(summaryHeader(), summaryRows(input.groups), &result.lossy);
        return result;
    }
};

} // namespace

const Exporter& summaryFileExporter()
{
    static const SummaryFileExporter summaryFile;
    return summaryFile;
}
