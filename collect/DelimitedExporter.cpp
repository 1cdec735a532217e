#include "Exporter.h"

// The table as delimited text (RFC 4180), comma- or tab-separated.
namespace {

class DelimitedExporter : public Exporter
{
public:
    explicit DelimitedExporter(Description description) : m_description(description) {}

    const Description& description() const override { return m_description; }

    ExportResult write(const ExportInput& input) const override
    {
        ExportResult result;
        result.bytes = TableWriter(input.table).write(input.columns, input.reports, &result.lossy);
        return result;
    }

private:
    Description m_description;
};

} // namespace

const Exporter& csvExporter()
{
    static const DelimitedExporter csv({.kind = Exporter::Kind::TableFormat,
                                        .name = "csv",
                                        .help = "через запятую",
                                        .title = "таблица CSV"});
    return csv;
}

const Exporter& tsvExporter()
{
    static const DelimitedExporter tsv({.kind = Exporter::Kind::TableFormat,
                                        .name = "tsv",
                                        .help = "через табуляцию",
                                        .delimiter = QLatin1Char('\t'),
                                        .title = "таблица TSV (через табуляцию)"});
    return tsv;
}
