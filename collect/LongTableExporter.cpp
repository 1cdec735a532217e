#include "Exporter.h"
#include "LongTable.h"

// The long table: a row per item of each report, in the table's own text form.
namespace {

class LongTableExporter : public Exporter
{
public:
    const Description& description() const override
    {
        static const Description d{
            .kind = Kind::File,
            .name = "long",
            .valueName = "ФАЙЛ",
            .help = "записать длинную таблицу: строка на вопрос каждого отчёта (балл,\n"
                    "времена ответа, ввод); соединяется с таблицей по run_id",
            .title = "длинная таблица: строка на вопрос (CSV)",
            .fileSuffix = "csv"};
        return d;
    }

    ExportResult write(const ExportInput& input) const override
    {
        ExportResult result;
        result.bytes = TableWriter(input.table)
                           .write(LongTable::header(),
                                  LongTable::rows(input.columns, input.reports), &result.lossy);
        return result;
    }
};

} // namespace

const Exporter& longTableExporter()
{
    static const LongTableExporter longTable;
    return longTable;
}
