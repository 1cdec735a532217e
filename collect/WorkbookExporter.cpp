#include "Codebook.h"
#include "Exporter.h"
#include "Workbook.h"

// The table as an Excel workbook, with the codebook and the summary as its further sheets.
namespace {

class WorkbookExporter : public Exporter
{
public:
    const Description& description() const override
    {
        static const Description d{.kind = Kind::TableFormat,
                                   .name = "xlsx",
                                   .help =
                                       "книга Excel: таблица, кодовая книга и сводка (нужен -o)",
                                   .fileOnly = "книга xlsx",
                                   .title = "книга Excel (таблица, кодовая книга и сводка)"};
        return d;
    }

    std::optional<QString> unavailable() const override
    {
        if (Workbook::available())
            return std::nullopt;
        return QStringLiteral("она собрана без libxlsxwriter");
    }

    ExportResult write(const ExportInput& input) const override
    {
        const Workbook::Result book = Workbook::write(
            QStringLiteral("Таблица"), input.columns, input.reports,
            {{QStringLiteral("Кодовая книга"), Codebook::header(), Codebook::rows(input.columns)},
             {QStringLiteral("Сводка"), summaryHeader(), summaryRows(input.groups)}});
        ExportResult result;
        result.bytes = book.bytes;
        result.error = book.error;
        // No table but the workbook is written: the whole text is in the report.
        for (const Workbook::CutCell& cut : book.cut)
            result.notes << Workbook::cutMessage(cut);
        return result;
    }
};

} // namespace

const Exporter& workbookExporter()
{
    static const WorkbookExporter workbook;
    return workbook;
}
