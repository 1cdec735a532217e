#include "Codebook.h"
#include "Exporter.h"

// What every column holds, as a table in the table's own text form.
namespace {

class CodebookExporter : public Exporter
{
public:
    const Description& description() const override
    {
        static const Description d{
            .kind = Kind::File,
            .name = "codebook",
            .valueName = "ФАЙЛ",
            .help = "записать кодовую книгу: что в каждом столбце, его тип, тексты\n"
                    "вопросов, их части и шкалы, коды личных данных (CSV, как таблица)",
            .title = "кодовая книга (CSV)",
            .fileSuffix = "csv"};
        return d;
    }

    ExportResult write(const ExportInput& input) const override
    {
        ExportResult result;
        result.bytes = TableWriter(input.table)
                           .write(Codebook::header(), Codebook::rows(input.columns), &result.lossy);
        return result;
    }
};

} // namespace

const Exporter& codebookExporter()
{
    static const CodebookExporter codebook;
    return codebook;
}
